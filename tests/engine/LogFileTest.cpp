/*
 * Checks log files by reading them back from disk, first with a Log used directly, then with the
 * one a whole Application run leaves behind. The direct tests cover writing, a crash, rotation, a
 * path that can't be opened and the naming rule. The Application tests point the XDG folders at a
 * temporary directory before the run, then look for the profile and its log there.
 */
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string. A check that some text is absent would
// then pass as well, so such checks need the file's existence tested separately.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFileTest, EachLineIsInTheFileWhileTheProgramRuns) {
    testsupport::TempDir dir;
    engine::Log log("t", false);
    ASSERT_TRUE(log.addFile(dir / "game.log"));
    log.info("first line {}", 1);
    // Read while `log` is still alive, so the line can't owe its place in the file to the
    // destructor.
    EXPECT_NE(readFile(dir / "game.log").find("[info] first line 1"), std::string::npos);
    log.warn("a warning");
    EXPECT_NE(readFile(dir / "game.log").find("[warning] a warning"), std::string::npos);
}

TEST(LogFileTest, LinesWrittenBeforeACrashAreInTheFile) {
    testsupport::TempDir dir;
    auto file = dir / "game.log";
    // The block runs in a child process. abort() skips the destructor of `log`, so the parent
    // finds only what had reached the file by then.
    EXPECT_EXIT(
        {
            engine::Log log("t", false);
            log.addFile(file);
            for (int i = 0; i < 3; ++i) log.info("before the crash {}", i);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    std::string text = readFile(file);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(text.find("before the crash " + std::to_string(i)), std::string::npos) << text;
}

TEST(LogFileTest, RotatesAtTheSizeLimitKeepingTheNewestFiles) {
    testsupport::TempDir dir;
    const std::size_t limit = 2000;
    {
        // The scope ends the log before the files are measured and read.
        engine::Log log("t", false);
        ASSERT_TRUE(log.addFile(dir / "game.log", limit, 2));
        // Each message has at least 49 characters, so 200 of them exceed 9800 bytes, while three
        // files of 2000 hold 6000: the first lines must be dropped.
        for (int i = 0; i < 200; ++i) log.info("line {:03} {}", i, std::string(40, 'x'));
    }
    EXPECT_LE(fs::file_size(dir / "game.log"), limit);
    EXPECT_TRUE(fs::exists(dir / "game.1.log"));
    EXPECT_TRUE(fs::exists(dir / "game.2.log"));
    EXPECT_FALSE(fs::exists(dir / "game.3.log"));
    EXPECT_NE(readFile(dir / "game.log").find("line 199"), std::string::npos);
    // The oldest lines went with the dropped files.
    for (auto name : {"game.log", "game.1.log", "game.2.log"})
        EXPECT_EQ(readFile(dir / name).find("line 000"), std::string::npos) << name;
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsALoggedError) {
    testsupport::TempDir dir;
    // A regular file can't have children, so opening a path below it fails.
    std::ofstream(dir / "plain") << "a file where a folder should be";
    engine::Log log("t", false);
    EXPECT_FALSE(log.addFile(dir / "plain" / "game.log"));
    EXPECT_TRUE(log.contains("log file"));
    log.info("still logging");
    EXPECT_TRUE(log.contains("still logging"));
}

TEST(LogFileTest, TheLogIsNamedAfterTheFileItAccompanies) {
    struct Case {
        const char* file;
        const char* log;
    };
    // Only the last extension is replaced, and a name without one gains it. A file already ending
    // in .log gets a second .log, so the log never takes the path of the file it accompanies.
    for (const Case& c : {Case{"/data/profile.db", "/data/profile.log"}, Case{"p.db", "p.log"},
                          Case{"/data/my.profile.db", "/data/my.profile.log"}, Case{"/data/plain", "/data/plain.log"},
                          Case{"/data/x.log", "/data/x.log.log"}})
        EXPECT_EQ(engine::Log::besideFile(c.file), fs::path(c.log)) << c.file;
}

// The log of a program run through Application, beside the profile it uses.
class ApplicationLogTest : public ::testing::Test {
protected:
    ApplicationLogTest() {
        setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    }
    // The environment belongs to the whole process, so later tests would otherwise see these
    // folders.
    ~ApplicationLogTest() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }

    int run(std::vector<std::string> args) {
        engine::Application app("ostral-test", "test runner");
        app.addAssetRoot(dir_ / "assets");
        app.onSetup([](engine::Engine& e, const engine::LaunchOptions&) {
            e.scenes().registerScene("First", [](engine::Scene&) {});
        });
        args.insert(args.begin(), {"ostral-test", "--headless", "--frames", "2"});
        // Filled only after the insert above, which may move the strings these pointers refer to.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        int status = app.run(static_cast<int>(argv.size()), argv.data());
        testing::internal::GetCapturedStderr();
        return status;
    }

    testsupport::TempDir dir_;
};

TEST_F(ApplicationLogTest, TheDefaultProfileHasItsLogInTheUsersDataFolder) {
    ASSERT_EQ(run({}), 0);
    EXPECT_TRUE(fs::exists(dir_ / "data/ostral/profile.db"));
    std::string text = readFile(dir_ / "data/ostral/profile.log");
    EXPECT_NE(text.find("started in scene 'First'"), std::string::npos) << text;
    EXPECT_NE(text.find("assets: " + (dir_ / "assets").string()), std::string::npos) << text;
}

TEST_F(ApplicationLogTest, AnotherProfileHasItsLogBesideIt) {
    // The folder is made here, before the run is given a profile path inside it.
    fs::create_directories(dir_ / "elsewhere");
    ASSERT_EQ(run({"--profile", (dir_ / "elsewhere/second.db").string()}), 0);
    EXPECT_NE(readFile(dir_ / "elsewhere/second.log").find("started in scene 'First'"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "data/ostral/profile.log"));
}

}  // namespace
