#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent key-value store of 32-bit integers, 32-bit floats and texts, in
// one SQLite file: table prefs(key TEXT PRIMARY KEY, kind TEXT, value) with
// kind "int", "float" or "string", marked as ours by PRAGMA application_id.
// Reads are served from memory; every write is committed (and synced)
// before it returns, or, inside a Batch, when the outermost batch ends, so a
// killed process never loses a write whose call (or batch) had returned.
class Preferences {
public:
    enum class Kind { Int, Float, String };
    using Value = std::variant<std::int32_t, float, std::string>;
    // Receives what opening the file found and worked around (a value of the
    // wrong kind or out of range, a damaged file moved aside).
    using Warn = std::function<void(const std::string&)>;

    // "OSTR": the application_id of every profile file.
    static constexpr std::int32_t ApplicationId = 0x4f535452;
    // How long a write waits for another program that holds the file.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

    // Opens or creates the file. A file that fails SQLite's integrity check,
    // or is no database at all, is moved aside (damagedCopy(); never deleted)
    // and a fresh profile starts in its place. A database of another program,
    // a read-only file or one that cannot be opened throws PreferencesError
    // naming it, and the file is left as it is.
    explicit Preferences(const std::filesystem::path& file, Warn warn = {},
                         std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    // A store that lives in memory only (tests, tools).
    Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved when this store opened; empty when the
    // file was sound. The game tells the player from it.
    const std::filesystem::path& damagedCopy() const { return damagedCopy_; }

    bool hasKey(std::string_view key) const;
    std::optional<Kind> kindOf(std::string_view key) const;

    // The stored value when the key exists with that kind, else `fallback`.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    void deleteKey(std::string_view key);
    void deleteAll();
    // Every write is already durable; kept for callers that ask explicitly.
    void flush() {}

    // Writes made while a Batch lives form one transaction: all of them
    // reach the file, synced, when the outermost batch ends, or none do.
    // A batch left by an exception (or a commit that fails) rolls the whole
    // outermost batch back, in the file and in memory. Batches nest; an
    // inner one joins the outer.
    class Batch {
    public:
        explicit Batch(Preferences& prefs);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Commits; throws PreferencesError when the commit fails (after the
        // rollback), unless an exception is already on its way.
        ~Batch() noexcept(false);

    private:
        Preferences& prefs_;
        int exceptions_;
    };
    bool inBatch() const { return batchDepth_ > 0; }

    std::size_t size() const { return values_.size(); }
    static const char* kindName(Kind k);

    // Changes with every write or erase, and differs between stores: a cheap
    // test whether values worked out from the stored ones still hold.
    std::uint64_t revision() const { return revision_; }

private:
    // What open() found wrong with the file itself.
    enum class Verdict { Sound, Damaged };
    Verdict open(const std::filesystem::path& file);
    void moveAside();
    void close();
    void load();
    void exec(const char* sql);
    void write(std::string_view key, Value value);
    void remember();
    void beginBatch();
    void endBatch();
    void rollbackBatch();
    [[noreturn]] void fail(const std::string& what) const;
    void warn(const std::string& what) const;

    static inline std::uint64_t revisions_ = 0;
    std::uint64_t revision_ = ++revisions_;
    std::filesystem::path file_;
    std::filesystem::path damagedCopy_;
    Warn warn_;
    std::chrono::milliseconds busyTimeout_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    // Looked up by string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Map values_;
    // The open batch: its depth, and the values as they were before its
    // first change, to restore memory on rollback (a profile is a few
    // hundred keys: one copy per batch is cheaper than a log of changes).
    int batchDepth_ = 0;
    bool transactionOpen_ = false;
    std::optional<Map> before_;
};

}  // namespace engine
