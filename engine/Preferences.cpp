/*
 * Keeps typed settings in an SQLite table and mirrors them in a map, so lookups never reach the
 * database. The constructor opens the database, creates the table if needed, loads each row into
 * the map and prepares the two statements that later writes and single-key erases reuse. Changes
 * go to SQLite first and reach the map only on success, so a thrown error leaves the map as it
 * was. Failures surface as PreferencesError carrying the file's name.
 */
#include "engine/Preferences.h"

#include <sqlite3.h>

#include "engine/Errors.h"

namespace engine {

namespace {
std::string describe(const std::filesystem::path& f) { return f.empty() ? std::string(":memory:") : f.string(); }
}  // namespace

// These names are stored in the kind column and matched again when the constructor loads rows, so
// changing one makes existing rows unreadable.
const char* Preferences::kindName(Kind k) {
    switch (k) {
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
    }
    return "?";
}

// An empty path selects SQLite's in-memory database, which vanishes when the connection closes.
Preferences::Preferences() : Preferences(std::filesystem::path{}) {}

Preferences::Preferences(const std::filesystem::path& file) : file_(file) {
    std::string name = file.empty() ? std::string(":memory:") : file.string();
    // NOMUTEX drops SQLite's own locking on the connection, so two threads must not use one store
    // at the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; it holds the message, so the text
        // is copied before the handle is closed.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw PreferencesError("profile " + describe(file_) + ": cannot open: " + msg);
    }
    // The destructor does not run when this constructor throws, so the catch block has to release
    // the statements and the connection itself.
    try {
        // Rollback journal with full sync: each write is one atomic, durable
        // transaction; a crash leaves either the old or the new value.
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        // The value column declares no type, so SQLite keeps what was bound: the text "12" stays
        // text and isn't turned into a number.
        exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
        exec("PRAGMA quick_check");

        sqlite3_stmt* read = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &read, nullptr) != SQLITE_OK)
            fail(std::string("not a profile: ") + sqlite3_errmsg(db_));
        int rc;
        while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
            const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
            std::string key = k ? k : "";
            std::string kd = kind ? kind : "";
            if (kd == "int") {
                values_[key] = static_cast<std::int32_t>(sqlite3_column_int(read, 2));
            } else if (kd == "float") {
                values_[key] = static_cast<float>(sqlite3_column_double(read, 2));
            } else if (kd == "string") {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
                // The byte count is asked for after the text, so it measures that UTF-8 form.
                // Using it as the length keeps zero bytes inside a value.
                int n = sqlite3_column_bytes(read, 2);
                values_[key] = std::string(v ? v : "", static_cast<std::size_t>(n));
            } else {
                // The catch block knows only the member statements, and sqlite3_close refuses
                // while a statement is still open, so this local one is finalized before throwing.
                sqlite3_finalize(read);
                fail("key '" + key + "' has unknown kind '" + kd + "'");
            }
        }
        sqlite3_finalize(read);
        // The loop also stops on an error; only SQLITE_DONE means that all rows were read.
        if (rc != SQLITE_DONE) fail(std::string("read failed: ") + sqlite3_errmsg(db_));

        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value",
                               -1, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK)
            fail(std::string("not a profile: ") + sqlite3_errmsg(db_));
    } catch (...) {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(erase_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Preferences::~Preferences() {
    // Statements go before the connection, which would otherwise stay open. Finalizing a null
    // statement does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
}

void Preferences::fail(const std::string& what) const {
    throw PreferencesError("profile " + describe(file_) + ": " + what);
}

void Preferences::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and freed before fail throws.
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        fail(msg);
    }
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<Preferences::Kind> Preferences::kindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The cast relies on Kind listing its values in the order of Value's alternatives: a float has
    // index 1, which is Kind::Float. write depends on the same match.
    return static_cast<Kind>(it->second.index());
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Kinds are not converted: after setFloat("a", 2.0f), getInt("a", 7) returns 7.
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void Preferences::setInt(std::string_view key, std::int32_t value) { write(key, value); }
void Preferences::setFloat(std::string_view key, float value) { write(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void Preferences::write(std::string_view key, Value value) {
    // Parameters can't be bound while a statement is mid-run, so it is reset first.
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // kindName returns string literals, which outlive the statement, so SQLite need not copy them;
    // the key's bytes belong to the caller and are copied.
    sqlite3_bind_text(upsert_, 2, kindName(static_cast<Kind>(value.index())), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        // Widening to double is exact, so the cast back to float on load restores the same finite
        // number.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) fail("write of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    // Memory follows the file only once the file has it.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    revision_ = ++revisions_;
}

// Erasing an absent key succeeds: a DELETE that matches no row still ends in SQLITE_DONE.
void Preferences::deleteKey(std::string_view key) {
    sqlite3_reset(erase_);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(erase_);
    sqlite3_reset(erase_);
    if (rc != SQLITE_DONE) fail("erase of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    revision_ = ++revisions_;
}

void Preferences::deleteAll() {
    // If this throws, the map keeps its entries.
    exec("DELETE FROM prefs");
    values_.clear();
    revision_ = ++revisions_;
}

}  // namespace engine
