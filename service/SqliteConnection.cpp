/*
 * Runs SQL on one SQLite handle: exec finds or prepares a statement by its text, binds the
 * parameters, steps through the rows and returns them as text. A write transaction starts in
 * beginWrite and ends in commit or rollback, which pair SQLite's write lock with a mutex shared
 * between connections. The mutex is taken before BEGIN and released after the transaction has
 * ended.
 */
#include "service/SqliteConnection.h"

#include "service/StorageError.h"

namespace service {

namespace {

constexpr int BusyTimeoutMs = 10000;

// Resets a statement when it goes out of scope, whatever the outcome.
struct StatementReset {
    sqlite3_stmt* stmt;
    // Cached statements are reused, so a stepped one must be reset: otherwise it could keep a read
    // transaction open and reject the next bind. Clearing the bindings keeps old values out of the
    // next run.
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writeLock)
    : writeLock_(std::move(writeLock)), writing_(*writeLock_, std::defer_lock) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; it is closed here because a
        // throwing constructor runs no destructor.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open SQLite database '" + path + "': " + message);
    }
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    simple("PRAGMA journal_mode=WAL");
    simple("PRAGMA synchronous=FULL");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses a handle that still has unfinalised ones.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqliteConnection::fail(const std::string& what) const {
    throw StorageError("SQLite: " + what + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::simple(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StorageError(std::string("SQLite: ") + sql + ": " + message);
    }
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
        fail("prepare '" + sql + "'");
    statements_.emplace(sql, stmt);
    return stmt;
}

SqlResult SqliteConnection::exec(const std::string& sql, std::initializer_list<SqlValue> params) {
    sqlite3_stmt* stmt = prepared(sql);
    StatementReset reset{stmt};
    int n = 1;
    for (const SqlValue& p : params) {
        // The first value binds to $1, the second to $2. A name repeated in the SQL shares one
        // value, so VALUES ($1, $2, $2, 0) takes two.
        std::string name = "$" + std::to_string(n++);
        int index = sqlite3_bind_parameter_index(stmt, name.c_str());
        if (index == 0) fail("no parameter " + name + " in '" + sql + "'");
        int rc = SQLITE_OK;
        if (const auto* i = std::get_if<std::int64_t>(&p))
            rc = sqlite3_bind_int64(stmt, index, *i);
        else if (const auto* s = std::get_if<std::string>(&p))
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) fail("bind " + name);
    }
    SqlResult result;
    int columns = sqlite3_column_count(stmt);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail("'" + sql + "'");
        SqlRow row(columns);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
            // The text is fetched before its length, since the fetch may convert the value and the
            // length must be that of the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row[c] = std::string(text, sqlite3_column_bytes(stmt, c));
        }
        result.rows.push_back(std::move(row));
    }
    // SQLite keeps this count from the last INSERT, UPDATE or DELETE, so it says nothing about a
    // SELECT.
    result.changes = sqlite3_changes(db_);
    return result;
}

void SqliteConnection::runScript(const std::string& sql) {
    beginWrite();
    try {
        simple(sql.c_str());
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

void SqliteConnection::beginWrite() {
    writing_.lock();
    try {
        simple("BEGIN IMMEDIATE");
    } catch (...) {
        // Without this unlock a failed BEGIN would leave the other writers on the mutex blocked.
        writing_.unlock();
        throw;
    }
}

void SqliteConnection::commit() {
    // A failed COMMIT keeps the lock until the rollback that follows it.
    simple("COMMIT");
    writing_.unlock();
}

void SqliteConnection::rollback() {
    // Some errors make SQLite roll back by itself; autocommit is then on again and another
    // ROLLBACK would fail.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (writing_.owns_lock()) writing_.unlock();
}

}  // namespace service
