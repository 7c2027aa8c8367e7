#pragma once

#include "service/SqlConnection.h"

namespace service {

// A write transaction that rolls back unless committed, so an error thrown
// half-way leaves nothing behind.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection) { connection_.beginWrite(); }
    ~SqlTransaction() {
        if (!done_) connection_.rollback();
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit() {
        connection_.commit();
        done_ = true;
    }

private:
    SqlConnection& connection_;
    bool done_ = false;
};

}  // namespace service
