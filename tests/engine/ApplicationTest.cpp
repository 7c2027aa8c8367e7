/*
 * Starts the whole application in process with a made-up command line and checks the exit status,
 * the scene that ran and where a setting's value came from. The tests call run(), which builds a
 * fresh Application, registers two scenes and a finish hook, and turns the strings into argv. The
 * hook copies what the tests check into fixture members, because the engine belongs to that one
 * call. Nothing resets those members, so a later run in the same test starts from the values the
 * last one left.
 */
#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/Errors.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

// Runs an Application with the given flags; settings come from a private folder.
class ApplicationTest : public ::testing::Test {
protected:
    // dir_ is a member, so the folder exists before this body runs and outlives the destructor's
    // body, which unsets the variable again.
    ApplicationTest() { setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
    ~ApplicationTest() override { unsetenv("XDG_CONFIG_HOME"); }

    int run(std::vector<std::string> args) {
        engine::Application app("ostral-test", "test runner");
        app.settings().declare("greeting", "hello", "a setting");
        app.onSetup([this](engine::Engine& e, const engine::LaunchOptions&) {
            e.scenes().registerScene("First", [this](engine::Scene& s) {
                // Adds up over runs; the test that expects 1 calls run() once.
                ++built;
                s.createObject("first");
            });
            e.scenes().registerScene("Second", [](engine::Scene&) {});
        });
        // Added after the hook that registers the scenes, so a test's own setup can count on them.
        // An empty function is not passed on.
        if (setup) app.onSetup(setup);
        app.onFinish([this](engine::Engine& e, const engine::LaunchOptions&) {
            framesRun = e.time().frameCount();
            sceneName = e.scene()->name();
            greeting = e.settings().get("greeting");
            return 0;
        });
        // The program name goes in before any pointer is taken, because inserting shifts the
        // strings and would leave earlier pointers at the wrong text.
        args.insert(args.begin(), "ostral-test");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return app.run(static_cast<int>(argv.size()), argv.data());
    }

    testsupport::TempDir dir_;
    engine::Application::Setup setup;  // one more, after the scenes are registered
    int built = 0;
    std::uint64_t framesRun = 0;
    std::string sceneName, greeting;
};

TEST_F(ApplicationTest, HeadlessFramesInFirstSceneThenExit) {
    std::string profile = (dir_ / "p.db").string();
    EXPECT_EQ(run({"--headless", "--frames", "30", "--seed", "3", "--profile", profile, "--log-level", "off"}), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(framesRun, 30u);
    EXPECT_EQ(sceneName, "First");
    EXPECT_EQ(greeting, "hello");
}

TEST_F(ApplicationTest, SceneFlagAndSettingFlag) {
    std::string profile = (dir_ / "p.db").string();
    std::filesystem::create_directories(dir_ / "ostral");
    std::ofstream(dir_ / "ostral/settings.json") << R"({"greeting": "from file"})";
    // No greeting flag is given here, so the file's value must replace the declared default
    // "hello".
    EXPECT_EQ(run({"--headless", "--frames", "2", "--scene", "Second", "--profile", profile, "--log-level", "off"}),
              0);
    EXPECT_EQ(sceneName, "Second");
    EXPECT_EQ(greeting, "from file");
    // The settings file is still in place, so the flag has to win over it: default, then file,
    // then flag.
    EXPECT_EQ(run({"--headless", "--frames", "1", "--greeting", "flag", "--profile", profile, "--log-level", "off"}),
              0);
    EXPECT_EQ(greeting, "flag");
}

TEST_F(ApplicationTest, BadInputFailsWithStatusOne) {
    auto corrupt = dir_ / "corrupt.db";
    // 2048 letters z do not make a profile, and the message on stderr must name the file.
    std::ofstream(corrupt) << std::string(2048, 'z');
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", corrupt.string()}), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(corrupt.string()), std::string::npos) << err;
    std::string profile = (dir_ / "p.db").string();
    // An unknown scene and an unknown log level end with the same status 1 as the corrupt profile.
    EXPECT_EQ(run({"--headless", "--frames", "1", "--scene", "Nowhere", "--profile", profile}), 1);
    EXPECT_EQ(run({"--headless", "--frames", "1", "--log-level", "loud", "--profile", profile}), 1);
}

TEST_F(ApplicationTest, SetupMayPickTheSceneOrRefuseTheCommandLine) {
    std::string profile = (dir_ / "p.db").string();
    setup = [](engine::Engine&, engine::LaunchOptions& launch) {
        // Fills in the scene only when the command line left it empty, so the second run keeps its
        // --scene First.
        if (launch.scene.empty()) launch.scene = "Second";
    };
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", profile, "--log-level", "off"}), 0);
    EXPECT_EQ(sceneName, "Second");
    EXPECT_EQ(run({"--headless", "--frames", "1", "--scene", "First", "--profile", profile, "--log-level", "off"}), 0);
    EXPECT_EQ(sceneName, "First");

    // A UsageError thrown from a setup hook must come back as status 2, not 1, with its text on
    // stderr.
    setup = [](engine::Engine&, engine::LaunchOptions&) { throw engine::UsageError("plan.txt:3: no such step"); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", profile}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("plan.txt:3: no such step"), std::string::npos);
}

}  // namespace
