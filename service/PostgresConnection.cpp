/*
 * Runs SQL over one libpq connection and reports failures as StorageError. exec() prepares each
 * distinct SQL text on first use, remembers its name in statements_ and copies the rows out of the
 * libpq result. Transaction commands and scripts go through simple(). Both paths call
 * ensureConnected() first, which consults inTransaction_ to decide whether a lost connection may
 * be reset.
 */
#include "service/PostgresConnection.h"

#include <memory>

#include "service/StorageError.h"

namespace service {

namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Any number: the schema script takes this advisory lock so service
// instances starting together create the tables one after the other.
constexpr const char* SchemaLock = "SELECT pg_advisory_xact_lock(731205)";

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. The destructor
        // does not run when a constructor throws, hence the cleanup here.
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    // Server notices ("relation already exists, skipping") are not errors;
    // libpq would print them on stderr, inside the admin command's output.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

void PostgresConnection::ensureConnected() {
    if (PQstatus(conn_) == CONNECTION_OK) return;
    if (inTransaction_) throw StorageError("PostgreSQL connection lost inside a transaction");
    PQreset(conn_);
    // Prepared statements live in the server session that has just ended; keeping their names
    // would make exec() run statements the new session does not know.
    statements_.clear();
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StorageError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(conn_));
}

void PostgresConnection::check(PGresult* result, const std::string& what) {
    ResultPtr owned(result, &PQclear);
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StorageError("PostgreSQL: " + what + ": " + PQerrorMessage(conn_));
}

void PostgresConnection::simple(const std::string& sql) {
    ensureConnected();
    check(PQexec(conn_, sql.c_str()), sql);
}

void PostgresConnection::beginWrite() {
    simple("BEGIN");
    // Set only after BEGIN has succeeded, so BEGIN itself may still reset a broken connection.
    inTransaction_ = true;
}

void PostgresConnection::commit() {
    inTransaction_ = false;
    simple("COMMIT");
}

void PostgresConnection::rollback() {
    inTransaction_ = false;
    // With the connection gone the server drops the open transaction by itself. The command's
    // result is freed unread, so a failed ROLLBACK does not throw.
    if (PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
}

void PostgresConnection::runScript(const std::string& sql) {
    // The lock lasts until the transaction ends, so the whole script runs under it and COMMIT
    // releases it.
    simple(std::string("BEGIN; ") + SchemaLock + "; " + sql + "; COMMIT");
}

SqlResult PostgresConnection::exec(const std::string& sql, std::initializer_list<SqlValue> params) {
    ensureConnected();
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // Entries are never removed singly, so the map's size gives an unused name: "s0", then
        // "s1".
        std::string name = "s" + std::to_string(statements_.size());
        check(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), "prepare '" + sql + "'");
        it = statements_.emplace(sql, name).first;
    }
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    texts.reserve(params.size());  // no reallocation: values point into texts
    for (const SqlValue& p : params) {
        if (const auto* i = std::get_if<std::int64_t>(&p))
            texts.push_back(std::to_string(*i));
        else if (const auto* s = std::get_if<std::string>(&p))
            texts.push_back(*s);
        else
            texts.emplace_back();
        // A null pointer is how libpq passes SQL NULL; an empty string still passes a pointer to
        // "".
        values.push_back(std::holds_alternative<std::monostate>(p) ? nullptr : texts.back().c_str());
        lengths.push_back(static_cast<int>(texts.back().size()));
    }
    PGresult* raw = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()), values.data(),
                                   lengths.data(), nullptr, 0);
    ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    // check() takes ownership of the result and throws here, so raw must not be wrapped in a
    // ResultPtr before this line or it would be freed twice.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) check(raw, "'" + sql + "'");
    ResultPtr result(raw, &PQclear);
    SqlResult out;
    int rows = PQntuples(raw), columns = PQnfields(raw);
    out.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        SqlRow row(columns);
        for (int c = 0; c < columns; ++c)
            if (!PQgetisnull(raw, r, c)) row[c] = std::string(PQgetvalue(raw, r, c), PQgetlength(raw, r, c));
        out.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(raw);
    // PQcmdTuples gives an empty text for commands without a row count, such as CREATE TABLE; that
    // counts as 0 changes.
    out.changes = changed && *changed ? std::stoll(changed) : 0;
    return out;
}

}  // namespace service
