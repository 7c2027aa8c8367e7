#pragma once

#include <memory>
#include <string>

#include "service/PostgresServer.h"

namespace servicetest {

enum class Backend { Sqlite, Postgres };

// An empty database of one back end for one test: a SQLite file in a
// temporary folder, or a fresh PostgreSQL server.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Empty when the back end cannot run here; whyNot() then says why.
    const std::string& db() const { return db_; }
    std::string whyNot() const { return postgres_ ? postgres_->whyNot() : ""; }
    // A folder the test may write into (logs, config files).
    const std::string& folder() const { return folder_; }

private:
    std::string folder_, db_;
    std::unique_ptr<PostgresServer> postgres_;
};

std::string BackendName(Backend backend);

}  // namespace servicetest
