#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace service {

// A statement parameter: NULL, an integer or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;
// A result row: each column as text, nullopt for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlResult {
    std::vector<SqlRow> rows;
    std::int64_t changes = 0;  // rows inserted, updated or deleted
};

// One database connection, used by one thread at a time. Statements are
// written once for both back ends: parameters are $1..$n (SQLite reads them
// as named parameters) and only SQL both understand is used. Every outside
// value travels as a parameter, never inside the statement text.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Runs one statement (prepared once per connection and kept).
    virtual SqlResult exec(const std::string& sql, std::initializer_list<SqlValue> params = {}) = 0;
    // Runs a script of several statements without parameters (the schema),
    // in one transaction that concurrent starters of the service serialise on.
    virtual void runScript(const std::string& sql) = 0;
    // Starts a transaction that will write: it holds the write lock from the
    // start, so two of them never deadlock upgrading a read lock.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // The column type of an automatically numbered primary key.
    virtual const char* autoIdType() const = 0;
};

}  // namespace service
