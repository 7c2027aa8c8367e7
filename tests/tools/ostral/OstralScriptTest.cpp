/*
 * Drives the headless game with script files and checks the JSON line it prints, the scenes it
 * passed through and what it left in the profile. A script without sections plays a single battle,
 * whose report must match that of ostral-sim; a script with "@Scene" sections acts in each scene
 * as the game reaches it. Starts within one test share a profile, so a later start sees what an
 * earlier one saved.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "game/core/Config.h"
#include "support/Command.h"
#include "support/EngineFixture.h"

namespace {

const std::string kWinScript = std::string(OSTRAL_TEST_DATA) + "/stage1-win.script";

// The game itself, headless, over the shipped stage data. Its settings and
// data folders are the test's own, so the player's settings, profile and log
// are neither read nor written.
class OstralScriptTest : public ::testing::Test {
protected:
    // Stdout alone is captured by default, so the result can be parsed as JSON. A test of the
    // messages passes the opposite redirection.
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
    // The outputs are compared as text, not as parsed JSON, so the order of the fields and the way
    // numbers are printed must agree as well.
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

TEST_F(OstralScriptTest, ASectionedScriptFollowsTheScenesAndReportsEachBattle) {
    const auto script = dir_ / "road.script";
    std::ifstream win(kWinScript);
    std::ofstream out(script);
    out << "@BattleStage\n" << win.rdbuf() << "\n@Topmenu\n0.5 press Nobody\n1 quit\n";
    // Closing flushes the script to disk; the game is another process and would otherwise read an
    // incomplete file.
    out.close();
    auto r = Ostral("--seed 7 --scene BattleStage --script " + script.string() + Profile());
    // The press of an object that is not there fails the run, after the report.
    ASSERT_EQ(r.status, 3) << r.out;
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scene"], "Topmenu");
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"BattleStage", "Topmenu"}));
    // The run was ended by the script's own quit command, which does not count as the game
    // quitting. Declining the terms, further down, is the case that gives true.
    EXPECT_EQ(j["quit"], false);
    ASSERT_EQ(j["errors"].size(), 1u);
    EXPECT_EQ(j["errors"][0]["scene"], "Topmenu");
    EXPECT_EQ(j["errors"][0]["error"], "no active object named 'Nobody'");
    // The battle's report is the one a script without sections gives, and
    // the result's 15 seconds led on to the top menu.
    ASSERT_EQ(j["battles"].size(), 1u);
    // This comparison run gets another profile because the first run has already saved its win in
    // profile.db.
    auto alone = Ostral("--seed 7 --script " + kWinScript + " --profile " + (dir_ / "other.db").string());
    EXPECT_EQ(j["battles"][0], nlohmann::json::parse(alone.out));
    const double battleEnd = j["battles"][0]["frames"].get<double>();
    // After the battle come 15 s of result at 30 frames a second and 1 s in the top menu before
    // quit: a battle of 1500 frames ends near 1500 + 450 + 30 = 1980. The 3 frames of slack cover
    // the scene changes.
    EXPECT_NEAR(j["frames"].get<double>(), battleEnd + 15.0 * 30.0 + 30.0, 3.0);
}

TEST_F(OstralScriptTest, NowSetsTheLocalClockAndItMovesWithGameTime) {
    auto r = Ostral("--seed 7 --now \"2030-05-06 07:08:09\" --script " + kWinScript + Profile());
    ASSERT_EQ(r.status, 0) << r.out;
    const double elapsed = nlohmann::json::parse(r.out)["elapsed"].get<double>();
    // The battle's end stored the stone refill origin: the given time plus the battle.
    engine::EngineOptions o;
    o.logToStderr = false;
    o.clock = std::make_unique<engine::SettableClock>();
    engine::Engine engine(std::move(o));
    engine.setPreferences(std::make_unique<engine::Preferences>(dir_ / "profile.db"));
    using Com::Quenby::Ostral::Config;
    // Config reads through the engine bound to it, so the profile must be set before this and the
    // binding taken off before the engine is destroyed.
    Config::Bind(engine);
    const auto stored = Config::GetStartDateAndTime();
    Config::Unbind();
    using namespace std::chrono;
    // The expected time is built as a local time without a zone, so the result does not depend on
    // the time zone of the machine.
    const auto given = local_days(2030y / May / 6) + hours(7) + minutes(8) + seconds(9);
    EXPECT_NEAR(duration<double>(stored - given).count(), elapsed, 0.1);

    // The three fail in different ways: no time of day, a day that February does not have, and no
    // date at all.
    for (const char* bad : {"\"2030-05-06\"", "\"2030-02-30 07:08:09\"", "tomorrow"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Ostral(std::string("--now ") + bad + Profile()).status, 2);
    }
}

TEST_F(OstralScriptTest, APlayerWalksFromTheTitleThroughTheTermsToTheOptionsAndBack) {
    const auto script = dir_ / "walk.script";
    // The two Topmenu sections belong to two visits: the first opens the options, and the second
    // is used when the game comes back from them.
    std::ofstream(script) << "@Start\n2 press BtnTopmenu\n@Terms\n1 press BtnAgree\n@Topmenu\n1 press BtnOptions\n"
                             "@Options\n0.5 press BtnLanguage2\n1 press BtnVolumeGauge2\n2 press BtnSave\n"
                             "@Topmenu\n1 quit\n";
    auto r = Ostral("--seed 3 --script " + script.string() + Profile());
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"Start", "Terms", "Topmenu", "Options", "Topmenu"}));
    EXPECT_EQ(j["scene"], "Topmenu");
    EXPECT_EQ(j["quit"], false);
    EXPECT_TRUE(j["errors"].empty());
    EXPECT_TRUE(j["battles"].empty());
    // A second start on that profile goes straight to the top menu.
    std::ofstream(script) << "@Start\n2 press BtnTopmenu\n@Topmenu\n1 quit\n";
    j = nlohmann::json::parse(Ostral("--script " + script.string() + Profile()).out);
    // Terms is missing from the list because the agreement was saved in the profile by the first
    // run.
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"Start", "Topmenu"}));
}

TEST_F(OstralScriptTest, DecliningTheTermsQuitsTheGameByItself) {
    const auto script = dir_ / "decline.script";
    // The press of BtnAgree at 5 s is there to expose a game that goes on after the refusal: it
    // would then lead on to another scene or add an error, and the list of scenes or the status
    // would differ.
    std::ofstream(script) << "@Start\n1 press BtnTopmenu\n@Terms\n1 press BtnNoAgree\n5 press BtnAgree\n";
    // Both runs use one profile, so the second shows that a refusal is not stored as an answer.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto r = Ostral("--script " + script.string() + Profile());
        ASSERT_EQ(r.status, 0) << r.out;
        auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["scenes"], nlohmann::json::array({"Start", "Terms"}));  // asked again on the next start
        EXPECT_EQ(j["quit"], true);
    }
}

}  // namespace
