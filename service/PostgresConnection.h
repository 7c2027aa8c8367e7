#pragma once

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "service/SqlConnection.h"

namespace service {

// A libpq connection to a PostgreSQL server, so several service instances
// can share one database. Statements are prepared once per connection; a
// connection found broken is reset before its next statement.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlResult exec(const std::string& sql, std::initializer_list<SqlValue> params = {}) override;
    void runScript(const std::string& sql) override;
    void beginWrite() override;
    void commit() override;
    void rollback() override;
    const char* autoIdType() const override { return "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"; }

private:
    // Resets a broken connection, but never inside a transaction: its
    // statements must not go on in autocommit on a fresh connection.
    void ensureConnected();
    void simple(const std::string& sql);
    // Takes ownership of a result and throws unless its status is one of the good ones.
    void check(PGresult* result, const std::string& what);

    PGconn* conn_ = nullptr;
    bool inTransaction_ = false;
    std::unordered_map<std::string, std::string> statements_;  // SQL -> prepared statement name
};

}  // namespace service
