/*
 * Starts the built ostral game with arguments, settings and folders it cannot use, and checks that
 * it ends with the right status and a message naming the cause. Status 2 stands for bad arguments
 * and settings, status 1 for a scene, profile or data folder that cannot be used. Two further
 * tests compare the help text with the scenes registered in this process and open real windows on
 * a virtual display.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/scenes/RenderDemo.h"
#include "game/scenes/Scenes.h"
#include "support/Command.h"
#include "support/EngineFixture.h"

namespace {

// The game with settings and data folders of the test's own; what it writes
// on stderr, and its status.
class OstralErrorsTest : public ::testing::Test {
protected:
    // The extra env text comes after the defaults because env applies assignments from left to
    // right and the last one wins; that is how a test replaces XDG_DATA_HOME. SDL's dummy drivers
    // let the cases without --headless run with no display or sound device. Only stderr is
    // captured.
    testsupport::CommandResult Ostral(const std::string& args, const std::string& env = "") {
        return testsupport::RunCommand(
            "env -u OSTRAL_DATA_KEY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
            (dir_ / "config").string() + " XDG_DATA_HOME=" + (dir_ / "data").string() + " " + env + " " +
            OSTRAL_BINARY_DIR + "/ostral " + args + " 2>&1 >/dev/null");
    }
    std::string Profile() { return " --profile " + (dir_ / "profile.db").string(); }
    testsupport::TempDir dir_;
};

TEST_F(OstralErrorsTest, BadStartsGiveTheirStatusAndAMessage) {
    std::ofstream(dir_ / "plain-file") << "x";
    struct Case {
        std::string args;
        int status;
        std::string message;
        std::string env = "";
    };
    const Case cases[] = {
        {"--headless --frames -1", 2, "--frames: Value -1 not in range"},
        {"--headless --frames 5000000000", 2, "--frames"},
        {"--headless --no-such-flag", 2, "--no-such-flag"},
        {"--headless --log-level loud", 2, "--log-level: unknown level 'loud'"},
        {"--frames 2 --window 16384x16384", 2, "--window 16384x16384: each side must be 16 to 7680 pixels"},
        {"--frames 2 --window 8x8", 2, "each side must be 16 to 7680 pixels"},
        {"--frames 2 --window big", 2, "--window: expected WxH"},
        {"--headless --frames 2 --data-key 12345", 2, "setting 'data-key' (from --data-key): the data key must be 32"},
        {"--headless --frames 2", 2, "setting 'data-key' (from OSTRAL_DATA_KEY)", "OSTRAL_DATA_KEY="},
        {"--headless --frames 2 --scene Nowhere", 1, "Nowhere"},
        {"--headless --frames 2 --profile " + dir_.path().string(), 1, "not a regular file"},
    };
    for (const auto& c : cases) {
        // A usable profile is added unless the case brings its own, so that the data folder plays
        // no part in the failure.
        auto r = Ostral(c.args + (c.args.find("--profile") == std::string::npos ? Profile() : ""), c.env);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
    // No --profile: the data folder must be usable.
    auto r = Ostral("--headless --frames 2", "XDG_DATA_HOME=" + (dir_ / "plain-file").string());
    // A regular file stands where the data folder should be, so no folder can be made beneath it.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot create"), std::string::npos) << r.out;
    // This makes a folder where the settings file is expected. It comes last because it stays in
    // the shared config folder and would make the later starts fail too.
    std::filesystem::create_directories(dir_ / "config" / "ostral" / "settings.json");
    r = Ostral("--headless --frames 2" + Profile());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;
}

TEST_F(OstralErrorsTest, HelpListsEveryScene) {
    auto r = testsupport::RunCommand(std::string(OSTRAL_BINARY_DIR) + "/ostral --help");
    EXPECT_EQ(r.status, 0);
    engine::EngineOptions quiet;
    quiet.logToStderr = false;
    engine::Engine game(std::move(quiet));
    Com::Quenby::Ostral::RegisterScenes(game);
    Com::Quenby::Ostral::RegisterRenderDemo(game);
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(game.scenes().names().empty());
    for (const auto& scene : game.scenes().names())
        EXPECT_NE(r.out.find(scene), std::string::npos) << scene << "\n" << r.out;
}

}  // namespace

namespace {

// On a real display (a virtual one here), a window asked for that is larger
// than the screen is refused; one that fits opens.
TEST(OstralWindowTest, AWindowLargerThanTheDisplayIsRefused) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    // Process 41234 gets 200 + 1234 = 1434. The number goes up with each run, so the second server
    // does not ask for the display the first one has just used.
    int server = 200 + static_cast<int>(getpid() % 20000);  // a display number of this test's own
    auto run = [&](const std::string& size) {
        // SDL's X11 path leaves allocations of libdbus behind at exit, which
        // the leak checker of a sanitizer build would count as the game's.
        return testsupport::RunCommand(
            "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
            (dir / "config").string() + " xvfb-run -n " + std::to_string(server++) + " -s '-screen 0 800x600x24' " +
            OSTRAL_BINARY_DIR + "/ostral --frames 2 --log-level error --profile " + (dir / "p.db").string() +
            " --window " + size + " 2>&1");
    };
    auto big = run("1024x700");
    EXPECT_EQ(big.status, 2) << big.out;
    EXPECT_NE(big.out.find("--window 1024x700: larger than the display (800x600)"), std::string::npos) << big.out;
    auto fits = run("640x360");
    EXPECT_EQ(fits.status, 0) << fits.out;
}

}  // namespace
