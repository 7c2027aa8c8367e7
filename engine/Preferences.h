#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent key-value store of 32-bit integers, 32-bit floats and texts, in
// one SQLite file: table prefs(key TEXT PRIMARY KEY, kind TEXT, value) with
// kind "int", "float" or "string". Reads are served from memory; every write
// is committed (and synced) before it returns, so a killed process never
// loses a write whose call had returned.
class Preferences {
public:
    enum class Kind { Int, Float, String };
    using Value = std::variant<std::int32_t, float, std::string>;

    // Opens or creates the file. A file that cannot be opened or is not a
    // valid profile throws PreferencesError naming it; it is never replaced.
    explicit Preferences(const std::filesystem::path& file);
    // A store that lives in memory only (tests, tools).
    Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    const std::filesystem::path& file() const { return file_; }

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

    std::size_t size() const { return values_.size(); }
    static const char* kindName(Kind k);

private:
    void exec(const char* sql);
    void write(std::string_view key, Value value);
    [[noreturn]] void fail(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    // Looked up by string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
