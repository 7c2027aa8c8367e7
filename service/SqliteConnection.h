#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "service/SqlConnection.h"

namespace service {

// A connection to one SQLite file in WAL mode with synchronous FULL, so a
// committed transaction survives the process being killed. Writers of one
// process queue on a shared mutex rather than on SQLite's sleeping busy
// handler; writers of other processes wait through the busy timeout.
class SqliteConnection : public SqlConnection {
public:
    SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writeLock);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlResult exec(const std::string& sql, std::initializer_list<SqlValue> params = {}) override;
    void runScript(const std::string& sql) override;
    void beginWrite() override;
    void commit() override;
    void rollback() override;
    const char* autoIdType() const override { return "INTEGER PRIMARY KEY"; }

private:
    sqlite3_stmt* prepared(const std::string& sql);
    void simple(const char* sql);
    [[noreturn]] void fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
    std::shared_ptr<std::mutex> writeLock_;
    std::unique_lock<std::mutex> writing_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace service
