/*
 * Runs whole programs in-process to check flags, settings, scene choice and exit statuses. Tests
 * pass arguments to run(), which builds a fresh Application and gives it an argument vector; a
 * finish hook copies results from the engine into fixture members, which the tests compare after
 * the run. Environment variables and the temporary folder carry settings and profiles between
 * runs, so what one run leaves there can affect the next.
 */
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

// Runs an Application with the given flags; settings come from a private folder.
class ApplicationTest : public ::testing::Test {
protected:
    // Members are initialised before this body and destroyed after the destructor's, so dir_
    // exists for as long as the variable points at it.
    ApplicationTest() { setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
    ~ApplicationTest() override { unsetenv("XDG_CONFIG_HOME"); }

    // Takes args by value because the program name is inserted in front. A run that fails before
    // the finish hook leaves framesRun, sceneName and greeting as the previous run set them, so
    // error tests look at the status and stderr instead.
    int run(std::vector<std::string> args) {
        engine::Application app("ostral-test", "test runner");
        // The validator returns the reason for refusing a value, and an empty string accepts it:
        // "forbidden" gives "not that word", "flag" passes.
        app.settings().declare("greeting", "hello", "a setting", false, [](const std::string& v) {
            return v == "forbidden" ? std::string("not that word") : std::string();
        });
        app.onSetup([this](engine::Engine& e, const engine::LaunchOptions&) {
            e.scenes().registerScene("First", [this](engine::Scene& s) {
                ++built;
                s.createObject("first");
            });
            e.scenes().registerScene("Second", [](engine::Scene&) {});
        });
        if (setup) app.onSetup(setup);
        // Copies the values out while the engine exists, since app is local to run() and is gone
        // once it returns.
        app.onFinish([this](engine::Engine& e, const engine::LaunchOptions&) {
            framesRun = e.time().frameCount();
            sceneName = e.scene()->name();
            greeting = e.settings().get("greeting");
            return 0;
        });
        args.insert(args.begin(), "ostral-test");
        // These pointers refer to the strings inside args, so args must not change between filling
        // argv and the end of app.run().
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return app.run(static_cast<int>(argv.size()), argv.data());
    }

    testsupport::TempDir dir_;
    engine::Application::Setup setup;  // one more, after the scenes are registered
    // Counts how often the scene "First" is built; it adds up over several run() calls in one
    // test.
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
    // The folder must exist first, as ofstream does not create one. The temporary stream closes at
    // the end of its statement, so the text is on disk before run() starts.
    std::filesystem::create_directories(dir_ / "ostral");
    std::ofstream(dir_ / "ostral/settings.json") << R"({"greeting": "from file"})";
    EXPECT_EQ(run({"--headless", "--frames", "2", "--scene", "Second", "--profile", profile, "--log-level", "off"}), 0);
    EXPECT_EQ(sceneName, "Second");
    EXPECT_EQ(greeting, "from file");
    // The settings file is still there, so this shows that a flag overrides it: "from file"
    // becomes "flag".
    EXPECT_EQ(run({"--headless", "--frames", "1", "--greeting", "flag", "--profile", profile, "--log-level", "off"}),
              0);
    EXPECT_EQ(greeting, "flag");
}

// Every error ends in one handler: a message on stderr and the exit status
// (2: the command line or a setting; 1: anything while running), never an
// abort.
TEST_F(ApplicationTest, EveryErrorGivesItsStatusAndAMessage) {
    const std::string profile = (dir_ / "p.db").string();
    std::filesystem::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "plain-file") << "x";
    struct Case {
        std::vector<std::string> args;
        int status;
        // Only a part of the expected stderr text; the word "component" in it also makes the loop
        // start the scene "Throws".
        std::string message;
        std::function<void(engine::Engine&)> setup = {};
        std::pair<std::string, std::string> env = {};
    };
    const Case cases[] = {
        {{"--frames", "-1"}, 2, "--frames: Value -1 not in range"},
        {{"--frames", "99999999999"}, 2, "--frames"},
        {{"--seed", "-3"}, 2, "--seed"},
        {{"--no-such-flag"}, 2, "--no-such-flag"},
        {{"--log-level", "loud"}, 2, "--log-level: unknown level 'loud'"},
        {{"--scene", "Nowhere"}, 1, "Nowhere"},
        {{"--profile", (dir_ / "folder").string()}, 1, "not a regular file"},
        {{},
         1,
         "no such template",
         [](engine::Engine&) { throw engine::TemplateError("template 'Prefabs/x': no such template"); }},
        {{}, 1, "std failure", [](engine::Engine&) { throw std::runtime_error("std failure"); }},
        {{},
         1,
         "thrown by a component in a frame",
         [](engine::Engine& e) {
             // Setup itself succeeds here; the exception comes from update(), so it has to travel
             // out of the running frames to reach the handler.
             e.scenes().registerScene("Throws", [](engine::Scene& s) {
                 struct Thrower : engine::Component {
                     void update() override { throw std::logic_error("thrown by a component in a frame"); }
                 };
                 s.createObject("t").addComponent<Thrower>();
             });
         }},
        {{"--greeting", "forbidden"}, 2, "setting 'greeting' (from --greeting): not that word"},
        {{}, 2, "setting 'greeting' (from OSTRAL_GREETING): not that word", {}, {"OSTRAL_GREETING", "forbidden"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "2"};
        // The case with its own --profile must not get the default one too. The empty() test comes
        // first because args[0] needs an element.
        if (c.args.empty() || c.args[0] != "--profile") args.insert(args.end(), {"--profile", profile});
        // Of the cases with a setup hook, just the throwing component's message matches. Without
        // this flag its scene would not be the one started and nothing would throw.
        if (c.setup && c.message.find("component") != std::string::npos) args.insert(args.end(), {"--scene", "Throws"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Adapts the case's one-argument hook to Setup, or clears the hook left by the previous
        // case.
        setup =
            c.setup ? [&c](engine::Engine& e, engine::LaunchOptions&) { c.setup(e); } : engine::Application::Setup{};
        if (!c.env.first.empty()) setenv(c.env.first.c_str(), c.env.second.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(args), c.status) << c.message;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Left set, the refused greeting would also make the later runs fail.
        if (!c.env.first.empty()) unsetenv(c.env.first.c_str());
    }
    setup = {};
    // A settings file that is a folder, and a data folder that cannot be made.
    std::filesystem::create_directories(dir_ / "ostral" / "settings.json");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", profile}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos);
    // Removed so that the next run gets past its settings and fails on the data folder instead,
    // with status 1 rather than 2.
    std::filesystem::remove(dir_ / "ostral" / "settings.json");
    setenv("XDG_DATA_HOME", (dir_ / "plain-file").c_str(), 1);
    testing::internal::CaptureStderr();
    // No --profile here, so the run depends on the data folder, which cannot be made beneath a
    // regular file.
    EXPECT_EQ(run({"--headless", "--frames", "1"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create"), std::string::npos);
    unsetenv("XDG_DATA_HOME");
}

TEST_F(ApplicationTest, ADamagedProfileIsMovedAsideAndTheProgramRuns) {
    auto corrupt = dir_ / "corrupt.db";
    std::ofstream(corrupt) << std::string(2048, 'z');
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", corrupt.string()}), 0);
    std::string err = testing::internal::GetCapturedStderr();
    // Checks the name only up to ".damaged-", leaving the rest of the suffix open.
    EXPECT_NE(err.find("the damaged file is kept as " + corrupt.string() + ".damaged-"), std::string::npos) << err;
    EXPECT_EQ(framesRun, 1u);
}

TEST_F(ApplicationTest, SetupMayPickTheSceneOrRefuseTheCommandLine) {
    std::string profile = (dir_ / "p.db").string();
    // The hook changes the launch options by reference before the scene is chosen. An empty scene
    // means no --scene was given, so the first run gets "Second" while the next keeps its "First".
    setup = [](engine::Engine&, engine::LaunchOptions& launch) {
        if (launch.scene.empty()) launch.scene = "Second";
    };
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", profile, "--log-level", "off"}), 0);
    EXPECT_EQ(sceneName, "Second");
    EXPECT_EQ(run({"--headless", "--frames", "1", "--scene", "First", "--profile", profile, "--log-level", "off"}), 0);
    EXPECT_EQ(sceneName, "First");

    // UsageError from a hook counts as a command line error and gives 2, unlike the TemplateError
    // and runtime_error above, which give 1.
    setup = [](engine::Engine&, engine::LaunchOptions&) { throw engine::UsageError("plan.txt:3: no such step"); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "1", "--profile", profile}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("plan.txt:3: no such step"), std::string::npos);
}

}  // namespace
