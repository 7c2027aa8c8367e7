#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Command.h"
#include "support/EngineFixture.h"

namespace {

const std::string kWinScript = std::string(OSTRAL_TEST_DATA) + "/stage1-win.script";

// The game itself, headless, over the shipped stage data. Its settings and
// data folders are the test's own, so the player's settings, profile and log
// are neither read nor written.
class OstralScriptTest : public ::testing::Test {
protected:
    testsupport::CommandResult Ostral(const std::string& args, const std::string& redirect = "2>/dev/null") {
        return testsupport::RunCommand("env XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                                       " XDG_DATA_HOME=" + (dir_ / "data").string() + " " + OSTRAL_BINARY_DIR +
                                       "/ostral --headless --log-level error " + args + " " + redirect);
    }
    std::string Profile() { return " --profile " + (dir_ / "profile.db").string(); }
    testsupport::TempDir dir_;
};

TEST_F(OstralScriptTest, ScriptWinsStageOneFromAFreshProfile) {
    auto r = Ostral("--seed 7 --script " + kWinScript + Profile());
    ASSERT_EQ(r.status, 0) << r.out;
    // One line of JSON and nothing else on stdout.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["outcome"], "win");
    EXPECT_EQ(j["isEpilogue"], true);
    EXPECT_EQ(j["bossLife"], 0.0);
    // It summoned, levelled up and rushed its way there, and stopped at the end.
    EXPECT_GT(j["allies"].get<int>(), 0);
    EXPECT_GE(j["summonPointIndex"].get<int>(), 1);
    const double elapsed = j["elapsed"].get<double>();
    EXPECT_LT(elapsed, 181.0);
    EXPECT_EQ(j["frames"].get<int>(), static_cast<int>(std::lround(elapsed * 30.0)) + 1);
    EXPECT_GT(j["scriptActions"].get<int>(), 0);
    // The win went into the profile named on the command line, and only there.
    EXPECT_EQ(j["profile"]["maxPlayStageNo"], 2);
    EXPECT_EQ(j["upload"]["vdCd"], "1");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "profile.db"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(OstralScriptTest, ReportsWhatOstralSimReportsForTheSameScriptAndSeed) {
    auto game = Ostral("--seed 7 --script " + kWinScript + Profile());
    auto sim = testsupport::RunCommand(std::string(OSTRAL_BINARY_DIR) +
                                       "/tools/ostral-sim/ostral-sim --stage 1 --seed 7 --json --script " + kWinScript +
                                       " 2>/dev/null");
    ASSERT_EQ(sim.status, 0);
    EXPECT_EQ(game.out, sim.out);
}

TEST_F(OstralScriptTest, StopsAtTheFramesAsked) {
    auto r = Ostral("--seed 7 --frames 90 --script " + kWinScript + Profile());
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frames"], 90);
    EXPECT_EQ(j["outcome"], "running");
    EXPECT_EQ(j["isEpilogue"], false);
    EXPECT_NEAR(j["elapsed"].get<double>(), 89.0 / 30.0, 1e-4);
}

TEST_F(OstralScriptTest, BadScriptIsAnErrorNamingFileAndLine) {
    const auto bad = dir_ / "bad.script";
    std::ofstream(bad) << "5 tap 1\n\n7 dance\n";
    auto r = Ostral("--script " + bad.string() + Profile(), "2>&1 >/dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(bad.string() + ":3"), std::string::npos) << r.out;
    EXPECT_EQ(Ostral("--script " + (dir_ / "missing.script").string() + Profile()).status, 2);
}

}  // namespace
