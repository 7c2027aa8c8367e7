// libFuzzer target for the profile reader: any file must open as a profile
// (after being moved aside when damaged) or be refused with a
// PreferencesError, never crash, hang or leak.
//
// The first byte picks the mode: odd writes the rest as the file itself;
// even reads the rest as rows (key, kind, typed value; see addRows) of a
// well-formed profile table, so the fuzzer reaches the value checks behind
// SQLite's own format.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sqlite3.h>

#include "engine/Errors.h"
#include "engine/Preferences.h"

namespace {

// The folder the inputs are written to, removed when the fuzzer exits.
struct Folder {
    Folder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ostral-profile-fuzz-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& folder() {
    static const Folder dir;
    return dir.path;
}

// Pieces separated by 0 bytes, three to a row: the key, the kind text, then
// the value: its first byte the SQLite type ('i' integer from the next 8
// bytes, 'f' real from the next 8, 'b' blob, 'n' null, anything else text).
void addRows(sqlite3* db, const std::uint8_t* data, std::size_t size) {
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    std::string pieces[3];
    int n = 0;
    auto flush = [&] {
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, pieces[0].data(), static_cast<int>(pieces[0].size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, pieces[1].data(), static_cast<int>(pieces[1].size()), SQLITE_TRANSIENT);
        const std::string& v = pieces[2];
        const char type = v.empty() ? 't' : v[0];
        std::int64_t bits = 0;
        std::memcpy(&bits, v.data() + (v.empty() ? 0 : 1), std::min<std::size_t>(8, v.size() > 1 ? v.size() - 1 : 0));
        double real = 0.0;
        std::memcpy(&real, &bits, sizeof real);
        if (type == 'i')
            sqlite3_bind_int64(insert, 3, bits);
        else if (type == 'f')
            sqlite3_bind_double(insert, 3, real);
        else if (type == 'b')
            sqlite3_bind_blob(insert, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        else if (type == 'n')
            sqlite3_bind_null(insert, 3);
        else
            sqlite3_bind_text(insert, 3, v.data() + 1, static_cast<int>(v.size()) - 1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        for (auto& p : pieces) p.clear();
        n = 0;
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            pieces[n] += static_cast<char>(data[i]);
        } else if (++n == 3) {
            flush();
        }
    }
    if (n == 2) flush();
    sqlite3_finalize(insert);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& dir = folder();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    const auto file = dir / "profile.db";
    if (data[0] % 2 == 1) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    } else {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) addRows(db, data + 1, size - 1);
        sqlite3_close(db);
    }
    try {
        engine::Preferences profile(
            file, [](const std::string&) {}, std::chrono::milliseconds(10));
        profile.setInt("written", static_cast<std::int32_t>(profile.size()));
        engine::Preferences::Batch batch(profile);
        profile.setString("text", "after");
        profile.deleteKey("written");
    } catch (const engine::PreferencesError&) {
    }
    return 0;
}
