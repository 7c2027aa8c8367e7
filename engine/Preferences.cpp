/*
 * Keeps typed values in a SQLite table with a full copy in memory, which the getters read without
 * touching the database. Construction runs open() and load(), which check whose database it is and
 * whether it is sound, create the table if needed, and fill the map. Damage travels as a
 * DamagedFile exception to open(), which turns it into a verdict so the constructor can move the
 * file aside and try once more. Changes go to SQLite first and to the map after, and a rolled-back
 * batch restores the map from a snapshot.
 */
#include "engine/Preferences.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <limits>
#include <set>

#include <sqlite3.h>

#include "engine/Errors.h"

namespace engine {

namespace {

std::string describe(const std::filesystem::path& f) { return f.empty() ? std::string(":memory:") : f.string(); }

// The file is no sound SQLite database: moved aside, never used.
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isDamage(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_CORRUPT_INDEX is
    // 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A free name beside the file: "profile.db.damaged-20270104-013000", with
// "-2", "-3", ... when that is taken.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path name = base;
    std::error_code ec;
    // If exists() itself fails it returns false and sets ec, so the loop ends with the current
    // name instead of throwing.
    for (int n = 2; std::filesystem::exists(name, ec); ++n) {
        name = base;
        name += "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

// These words are what write() stores in the kind column and what load() compares against, so
// changing one makes existing rows unreadable.
const char* Preferences::kindName(Kind k) {
    switch (k) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
    }
    return "?";
}

Preferences::Preferences() : Preferences(std::filesystem::path{}) {}

Preferences::Preferences(const std::filesystem::path& file, Warn warn, std::chrono::milliseconds busyTimeout)
    : file_(file), warn_(std::move(warn)), busyTimeout_(busyTimeout) {
    if (!file.empty()) {
        std::error_code ec;
        // Refuses a directory or device before SQLite touches it. Both tests follow symbolic
        // links, so a link to a regular file passes.
        if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
            fail("not a regular file");
    }
    // open() has already closed the connection when it reports damage, so the file can be renamed.
    // The second attempt starts on a fresh file, and damage there is an error, which keeps this
    // from looping.
    if (open(file) == Verdict::Damaged) {
        moveAside();
        if (open(file) == Verdict::Damaged) fail("still damaged after it was moved aside");
    }
}

Preferences::~Preferences() { close(); }

// Statements are finalized first because sqlite3_close refuses a connection that still has some.
// SQLite accepts null for all three calls, so this also works on a half-opened store, and clearing
// the pointers makes a second call harmless.
void Preferences::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
    upsert_ = erase_ = nullptr;
    db_ = nullptr;
}

Preferences::Verdict Preferences::open(const std::filesystem::path& file) {
    std::string name = file.empty() ? std::string(":memory:") : file.string();
    // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use one store at
    // the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that must be closed, and the message belongs to
        // that handle, so it is copied before close().
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        fail("cannot open: " + msg);
    }
    // Set before load(), whose own reads and writes may also have to wait for another program.
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    try {
        // SQLite falls back to read-only access when a file is write-protected, even though
        // READWRITE was asked for, so a successful open doesn't prove that writes will work.
        if (sqlite3_db_readonly(db_, "main") == 1) fail("read-only: the profile cannot be saved");
        load();
        return Verdict::Sound;
    } catch (const DamagedFile& e) {
        close();
        // Damage may show up only after some rows were read; without this they would leak into the
        // fresh profile.
        values_.clear();
        warn("profile " + describe(file_) + " is damaged (" + e.what() + ")");
        return Verdict::Damaged;
    } catch (...) {
        // The destructor doesn't run when the constructor throws, so the connection has to be
        // released here.
        close();
        throw;
    }
}

void Preferences::moveAside() {
    damagedCopy_ = asideName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, damagedCopy_, ec);
    if (ec) fail("damaged, and it cannot be moved aside to " + damagedCopy_.string() + ": " + ec.message());
    // A journal left beside it belongs to the damaged file.
    std::filesystem::path journal = file_;
    // SQLite finds a rollback journal by name. Left here, the old one could be taken for the fresh
    // file's and played back into it.
    journal += "-journal";
    std::filesystem::path copyJournal = damagedCopy_;
    copyJournal += "-journal";
    if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, copyJournal, ec);
    warn("profile " + describe(file_) + ": the damaged file is kept as " + damagedCopy_.string() +
         "; a fresh profile starts");
}

namespace {
// A prepared statement that is finalized when it goes; `code` is the result
// of the last prepare or step.
struct Query {
    Query(sqlite3* db, const char* sql) { code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Query() { sqlite3_finalize(stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    // Steps only while the last result was good, so a failed prepare never reaches sqlite3_step.
    // False means either the end or an error; the caller tells them apart by `code`.
    bool next() {
        if (code == SQLITE_OK || code == SQLITE_ROW) code = sqlite3_step(stmt);
        return code == SQLITE_ROW;
    }
    sqlite3_stmt* stmt = nullptr;
    int code;
};
}  // namespace

// The order matters: ownership is settled before the integrity check, so another program's
// database is refused rather than moved aside, and nothing is written until both have passed.
void Preferences::load() {
    auto check = [this](int code, const char* what) {
        if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
        if (isDamage(sqlite3_extended_errcode(db_))) throw DamagedFile(sqlite3_errmsg(db_));
        fail(std::string(what) + ": " + sqlite3_errmsg(db_));
    };

    // Whose file it is, before anything is written to it.
    std::int64_t appId = 0;
    {
        // The id is 0 in a new database. The braces finalize the statement, ending its read before
        // the writes further down.
        Query q(db_, "PRAGMA application_id");
        if (q.next()) appId = sqlite3_column_int64(q.stmt, 0);
        check(q.code, "not a profile");
    }
    std::set<std::string> tables;
    {
        Query q(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (q.next())
            if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0))) tables.insert(t);
        check(q.code, "not a profile");
    }
    if (appId != 0 && appId != ApplicationId)
        fail("a database of another program (application_id " + std::to_string(appId) + "), not a profile");
    // An unmarked file is accepted when it has no tables, as a new one does, or has just 'prefs';
    // the transaction below then marks it.
    if (appId == 0 && !tables.empty() && tables != std::set<std::string>{"prefs"})
        fail("a database of another program (it has tables other than 'prefs'), not a profile");
    {
        Query q(db_, "PRAGMA integrity_check");
        std::string verdict;
        // A sound database gives the single row "ok"; otherwise the first row describes a problem,
        // and that is enough to reject the file.
        if (q.next())
            if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0))) verdict = t;
        check(q.code, "integrity check");
        if (verdict != "ok") throw DamagedFile("integrity check: " + verdict);
    }

    // Rollback journal with full sync: each write is one atomic, durable
    // transaction; a crash leaves either the old or the new value.
    exec("PRAGMA journal_mode=DELETE");
    exec("PRAGMA synchronous=FULL");
    if (appId == 0) {
        // Table and id appear together or not at all. If two programs open a new file at once, the
        // second waits here, and IF NOT EXISTS then leaves the first one's table alone.
        exec("BEGIN IMMEDIATE");
        exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
        exec(("PRAGMA application_id=" + std::to_string(ApplicationId)).c_str());
        exec("COMMIT");
    }

    Query read(db_, "SELECT key, kind, value FROM prefs");
    if (read.code != SQLITE_OK) fail(std::string("not a profile: ") + sqlite3_errmsg(db_));
    while (read.next()) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 0));
        const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 1));
        std::string key = k ? k : "";
        std::string kd = kind ? kind : "";
        // Taken before the value is read, because SQLite's type answer is no longer dependable
        // once a column call has converted the value.
        const int type = sqlite3_column_type(read.stmt, 2);
        auto wrongKind = [&] {
            // Indexed by SQLite's type codes, 1 for integer to 5 for null.
            const char* names[] = {"", "an integer", "a real number", "a text", "a blob", "null"};
            warn("profile " + describe(file_) + ": key '" + key + "' is marked " + kd + " but holds " +
                 names[type >= 1 && type <= 5 ? type : 0] + "; ignored");
        };
        if (kd == "int") {
            if (type != SQLITE_INTEGER) {
                wrongKind();
                continue;
            }
            std::int64_t v = sqlite3_column_int64(read.stmt, 2);
            constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
            constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
            if (v < lo || v > hi) {
                // Clamped to the nearer limit: 3000000000 is read as 2147483647. Only memory gets
                // the clamped value; the row stays as it is until the key is written again.
                std::int64_t kept = v < lo ? lo : hi;
                warn("profile " + describe(file_) + ": key '" + key + "' holds " + std::to_string(v) +
                     ", outside the 32-bit range; read as " + std::to_string(kept));
                v = kept;
            }
            values_[key] = static_cast<std::int32_t>(v);
        } else if (kd == "float") {
            const double v = sqlite3_column_double(read.stmt, 2);
            // An integer is accepted too, since it converts cleanly: a stored 2 becomes 2.0f.
            if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER)) {
                wrongKind();
                continue;
            }
            // Must come before the cast, which is undefined for a double beyond the float range,
            // such as 1e39. Unlike integers, such values are dropped, not clamped.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
                warn("profile " + describe(file_) + ": key '" + key + "' holds " + std::to_string(v) +
                     ", outside the float range; ignored");
                continue;
            }
            values_[key] = static_cast<float>(v);
        } else if (kd == "string") {
            if (type != SQLITE_TEXT) {
                wrongKind();
                continue;
            }
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 2));
            // The byte count, not a terminator, gives the length, so a text with a zero byte
            // inside comes back whole.
            int n = sqlite3_column_bytes(read.stmt, 2);
            values_[key] = std::string(v ? v : "", static_cast<std::size_t>(n));
        } else {
            // Unlike a bad value, an unknown or null kind stops the whole open.
            fail("key '" + key + "' has unknown kind '" + kd + "'");
        }
    }
    // The loop also ends on an error, so without this a half-read profile would pass for a
    // complete one.
    check(read.code, "read failed");

    // Both statements are prepared once and reused until close(). The upsert replaces the kind
    // along with the value, so a key can change type.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK)
        fail(std::string("not a profile: ") + sqlite3_errmsg(db_));
}

void Preferences::fail(const std::string& what) const {
    std::string message = "profile " + describe(file_) + ": " + what;
    // Reads the connection's latest error, so call this before another SQLite call replaces it.
    if (db_ && (sqlite3_errcode(db_) & 0xff) == SQLITE_BUSY)
        message += " (locked by another program; gave up after " + std::to_string(busyTimeout_.count()) + " ms)";
    throw PreferencesError(message);
}

void Preferences::warn(const std::string& what) const {
    if (warn_)
        warn_(what);
    else
        std::fprintf(stderr, "warning: %s\n", what.c_str());
}

void Preferences::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db_);
        // SQLite allocated the text, so it is freed here, after the copy and before either throw.
        sqlite3_free(err);
        if (isDamage(sqlite3_extended_errcode(db_))) throw DamagedFile(msg);
        fail(msg);
    }
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<Preferences::Kind> Preferences::kindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Relies on Kind listing its values in the order of Value's alternatives: a text has index 2,
    // which is Kind::String.
    return static_cast<Kind>(it->second.index());
}

// No conversion between kinds: a key stored as the float 2.0 gives the fallback here.
std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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

// Copies the map at the first change of a batch and keeps that copy through later ones. It must
// run before values_ is touched, or the snapshot would already hold the change.
void Preferences::remember() {
    if (transactionOpen_ && !before_) before_ = values_;
}

// Outside a batch the single step is its own transaction and commits; inside one it joins the open
// transaction.
void Preferences::write(std::string_view key, Value value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, kindName(static_cast<Kind>(value.index())), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        // Widening a float to double is exact, so load() gets the same float back.
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) fail("write of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    // Memory follows the file only once the file has it.
    remember();
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // The counter is shared by all stores, so a number isn't reused: with stores at 1 and 2, the
    // next write to either gives 3.
    revision_ = ++revisions_;
}

void Preferences::deleteKey(std::string_view key) {
    sqlite3_reset(erase_);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(erase_);
    sqlite3_reset(erase_);
    // Erasing an absent key is no error: SQLite still reports DONE, and the revision still moves
    // on.
    if (rc != SQLITE_DONE) fail("erase of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    remember();
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    revision_ = ++revisions_;
}

void Preferences::deleteAll() {
    exec("DELETE FROM prefs");
    remember();
    values_.clear();
    revision_ = ++revisions_;
}

// ---- batches ---------------------------------------------------------------------

void Preferences::beginBatch() {
    if (batchDepth_++ > 0) return;
    // IMMEDIATE takes the write lock now (waiting for it as any write does),
    // so two programs never both read inside a batch and then deadlock on
    // the upgrade to writing.
    try {
        exec("BEGIN IMMEDIATE");
    } catch (...) {
        // The Batch constructor is about to throw, so no destructor will undo the increment; left
        // at 1, the next batch would skip its BEGIN.
        batchDepth_ = 0;
        throw;
    }
    transactionOpen_ = true;
    before_.reset();
}

void Preferences::endBatch() {
    if (--batchDepth_ > 0 || !transactionOpen_) return;
    // Called directly, not through exec(), so that a failed commit can be rolled back before
    // anything is thrown. The message is copied first because ROLLBACK would replace it.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db_);
        rollbackBatch();
        fail("saving a batch of changes failed (none was kept): " + msg);
    }
    transactionOpen_ = false;
    before_.reset();
}

void Preferences::rollbackBatch() {
    batchDepth_ = 0;
    if (!transactionOpen_) return;
    // The result is ignored because SQLite may already have rolled back by itself after errors
    // such as a full disk.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    transactionOpen_ = false;
    // No snapshot means nothing was changed, so the map is already right.
    if (before_) values_ = std::move(*before_);
    before_.reset();
    // Moves forward although the values go back: results worked out inside the batch may rest on
    // discarded values. From 7, one write gives 8 and the rollback 9.
    revision_ = ++revisions_;
}

Preferences::Batch::Batch(Preferences& prefs) : prefs_(prefs), exceptions_(std::uncaught_exceptions()) {
    prefs_.beginBatch();
}

Preferences::Batch::~Batch() noexcept(false) {
    // Comparing with the count at construction, not with zero, lets a batch made while another
    // exception is unwinding still commit: 1 > 1 is false. The destructor is noexcept(false)
    // because endBatch() can throw, which would otherwise end the process.
    if (std::uncaught_exceptions() > exceptions_)
        prefs_.rollbackBatch();
    else
        prefs_.endBatch();
}

}  // namespace engine
