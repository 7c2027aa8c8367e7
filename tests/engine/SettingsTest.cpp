/*
 * Checks how engine settings get their values and how bad input is refused. Each setting is
 * declared with a default, then a JSON file, the environment and flags are applied over it, and
 * the tests read back the winning value or the error text. Environment variables are shared by the
 * whole process, so the tests that set them also clear them. Files are written to a temporary
 * directory.
 */
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/Errors.h"
#include "engine/Settings.h"
#include "support/EngineFixture.h"

using engine::Settings;

namespace {

TEST(SettingsTest, FlagsWinOverEnvironmentOverFileOverDefault) {
    testsupport::TempDir dir;
    auto file = dir / "settings.json";
    std::ofstream(file) << R"({"server-url": "http://file", "data-key": "filekey", "frames": 5})";
    setenv("OSTRAL_DATA_KEY", "envkey", 1);
    setenv("OSTRAL_FRAMES", "9", 1);
    unsetenv("OSTRAL_SERVER_URL");

    Settings s;
    s.declare("server-url", "http://default", "base URL");
    s.declare("data-key", "defaultkey", "key", true);
    s.declare("frames", "1", "frames");
    s.declare("untouched", "same", "not set anywhere");
    s.loadFile(file);
    s.loadEnvironment();
    // "frames" is given at every level: 1 by default, 5 in the file, 9 in the environment and 12
    // here, so only the flag's value may come back.
    s.setFlag("frames", "12");

    EXPECT_EQ(s.get("server-url"), "http://file");
    EXPECT_EQ(s.get("data-key"), "envkey");
    EXPECT_EQ(s.getInt("frames"), 12);
    EXPECT_EQ(s.get("untouched"), "same");
    EXPECT_EQ(s.sourceOf("frames"), Settings::Source::Flag);
    EXPECT_EQ(s.sourceOf("untouched"), Settings::Source::Default);
    unsetenv("OSTRAL_DATA_KEY");
    unsetenv("OSTRAL_FRAMES");
}

TEST(SettingsTest, ErrorsNameTheFileOrSetting) {
    testsupport::TempDir dir;
    Settings s;
    // The default is deliberately not a number: declaring it is accepted, and getInt() throws on
    // it at the end, after the refused files.
    s.declare("frames", "x", "frames");
    EXPECT_NO_THROW(s.loadFile(dir / "absent.json"));  // no file is fine

    struct Case {
        const char* content;
        const char* expected;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{broken", "not a JSON object"},
        {R"({"nope": 1})", "unknown setting 'nope'"},
        {R"({"frames": [1]})", "must be text or a number"},
    };
    for (const auto& c : cases) {
        auto file = dir / "bad.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadFile() reads it; each case truncates the previous one.
        std::ofstream(file) << c.content;
        try {
            s.loadFile(file);
            ADD_FAILURE() << c.content;
        } catch (const engine::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(s.getInt("frames"), engine::SettingsError);
    EXPECT_THROW(s.get("undeclared"), engine::SettingsError);
    EXPECT_EQ(Settings::environmentName("server-url"), "OSTRAL_SERVER_URL");
    // A folder at the path exists but can't be read as a file, so unlike an absent file it must
    // throw.
    std::filesystem::create_directories(dir / "folder.json");
    EXPECT_THROW(s.loadFile(dir / "folder.json"), engine::SettingsError);
}

// A setting's check refuses a value from every source, naming the source and
// never the (secret) value.
TEST(SettingsTest, ACheckRefusesABadValueFromEverySource) {
    testsupport::TempDir dir;
    Settings s;
    // The check returns an empty string to accept a value, or else the reason for refusing it.
    // "goodgood" has 8 characters and passes; "tiny-secret" has 11 and fails.
    s.declare("key", "goodgood", "a secret", true,
              [](const std::string& v) { return v.size() == 8 ? std::string() : std::string("must be 8 characters"); });
    std::ofstream(dir / "settings.json") << R"({"key": "tiny-secret"})";
    setenv("OSTRAL_KEY", "tiny-secret", 1);
    const std::pair<std::function<void()>, const char*> sources[] = {
        {[&] { s.loadFile(dir / "settings.json"); }, "(from the settings file)"},
        {[&] { s.loadEnvironment(); }, "(from OSTRAL_KEY)"},
        {[&] { s.setFlag("key", "tiny-secret"); }, "(from --key)"},
    };
    for (const auto& [set, from] : sources) {
        try {
            set();
            ADD_FAILURE() << from;
        } catch (const engine::SettingsError& e) {
            // Comparing the whole message, not a part of it, also proves that the refused value
            // does not appear in it.
            EXPECT_EQ(std::string(e.what()), std::string("setting 'key' ") + from + ": must be 8 characters");
        }
    }
    unsetenv("OSTRAL_KEY");
    // Three refused values later, the default still stands.
    EXPECT_EQ(s.get("key"), "goodgood");
    s.setFlag("key", "12345678");
    EXPECT_EQ(s.get("key"), "12345678");
}

TEST(SettingsTest, UserFoldersFollowTheXdgVariables) {
    struct Case {
        const char* home;  // nullptr: unset
        const char* xdg;
        const char* config;
        const char* data;
    };
    // An empty or relative XDG value counts as unset and falls back to the folders under HOME;
    // without HOME the paths are relative to the working directory.
    const Case cases[] = {
        {"/home/u", "/x", "/x/ostral/settings.json", "/x/ostral"},
        {"/home/u", nullptr, "/home/u/.config/ostral/settings.json", "/home/u/.local/share/ostral"},
        {"/home/u", "", "/home/u/.config/ostral/settings.json", "/home/u/.local/share/ostral"},
        {"/home/u", "relative/dir", "/home/u/.config/ostral/settings.json", "/home/u/.local/share/ostral"},
        {nullptr, nullptr, "settings.json", "."},
    };
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    const char* oldHome = std::getenv("HOME");
    // Copied because the setenv() calls below may invalidate the pointer getenv() returned.
    std::string home = oldHome ? oldHome : "";
    for (const auto& c : cases) {
        put("HOME", c.home);
        put("XDG_CONFIG_HOME", c.xdg);
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Settings::defaultFile(), std::filesystem::path(c.config)) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Settings::dataDirectory(), std::filesystem::path(c.data)) << (c.xdg ? c.xdg : "(unset)");
    }
    put("HOME", oldHome ? home.c_str() : nullptr);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
