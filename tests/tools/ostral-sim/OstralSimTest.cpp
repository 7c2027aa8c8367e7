/*
 * Runs the built ostral-sim program on small stage files and checks the JSON report it prints. The
 * fixture writes two stage headers and a scenario for stage 1; a test may replace them before it
 * calls Sim with Args. Battles are driven by a script file, by a named bot or by nothing at all,
 * and the checks recompute scores, frame counts and timings from other fields of the same report.
 */
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/StageData.h"

namespace {

using testsupport::StageData;

// Drops stderr, so out holds just the report and can be parsed as it is.
testsupport::CommandResult Sim(const std::string& args) {
    return testsupport::RunCommand(std::string(OSTRAL_BINARY_DIR) + "/tools/ostral-sim/ostral-sim " + args +
                                   " 2>/dev/null");
}

class OstralSimTest : public ::testing::Test {
protected:
    // data_ is built from dir_'s path, so dir_ has to stay declared before it.
    OstralSimTest() : data_(dir_.path()) {
        data_.Stages({StageData::Header(1), StageData::Header(2)});
        data_.Scenario(1, {StageData::Entry(2.0f, "02002", 3.0f, 4), StageData::Entry(40.0f, "R", 0.0f, 1)});
    }
    std::string Args(const std::string& more) { return "--assets " + dir_.path().string() + " --json " + more; }
    testsupport::TempDir dir_;
    StageData data_;
};

TEST_F(OstralSimTest, PlaysABattleToItsEndAndReportsIt) {
    std::ofstream(dir_ / "script.txt") << "# summon two squires, then level up and rush\n"
                                          "6 summon 01002\n"
                                          "12 tap 1\n"
                                          "30 repeat 3 1.0 levelup\n"
                                          "50 rush\n"
                                          "55 drag 900 300\n";
    auto r = Sim(Args("--stage 1 --seed 5 --script " + (dir_ / "script.txt").string()));
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(j["seed"], 5);
    EXPECT_EQ(j["isEpilogue"], true);
    // The enemies' rush meets two squires: the battle ends with a base down.
    const double elapsed = j["elapsed"].get<double>();
    EXPECT_LT(elapsed, 181.0);
    // The clock reads 0 on the first frame and advances 30 frames per second, so a battle of 60
    // seconds reports 60 * 30 + 1 = 1801 frames. Rounding absorbs the floating-point error in
    // elapsed.
    EXPECT_EQ(j["frames"].get<int>(), static_cast<int>(std::lround(elapsed * 30.0)) + 1);
    EXPECT_EQ(j["outcome"], "loss");
    EXPECT_EQ(j["playerLife"], 0.0);
    // A loss earns a tenth of the destroy points in integer division: 57 points give 5.
    EXPECT_EQ(j["expPoint"], j["destroyPoint"].get<int>() / 10);
    // The bonus grows with the length of the battle: 1 up to 61 seconds, 3 up to 121, and 6 beyond
    // that.
    EXPECT_EQ(j["timeBonus"], elapsed <= 61.0 ? 1 : elapsed <= 121.0 ? 3 : 6);
    // 20 per second from 0, minus two summons of 100; one level bought.
    EXPECT_EQ(j["summonPointIndex"], 1);
    EXPECT_EQ(j["maxSummonPoint"], 2000.0);
    EXPECT_EQ(j["profile"]["accScoreGained"], j["expPoint"]);
    EXPECT_EQ(j["profile"]["maxPlayStageNo"], 1);
    EXPECT_TRUE(j["profile"]["releasedUnit"].is_null());
    // The repeat line counts once per repetition: summon, tap, three level-ups, rush and drag make
    // 7.
    EXPECT_EQ(j["scriptActions"], 7);
    // The same seed replays the same battle.
    EXPECT_EQ(Sim(Args("--stage 1 --seed 5 --script " + (dir_ / "script.txt").string())).out, r.out);
}

TEST_F(OstralSimTest, StopsAfterTheFramesAsked) {
    auto r = Sim(Args("--stage 1 --frames 90"));
    ASSERT_EQ(r.status, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frames"], 90);
    EXPECT_EQ(j["isEpilogue"], false);
    // 90 frames cover 89 steps of 1/30 second, about 2.967 seconds.
    EXPECT_NEAR(j["elapsed"].get<double>(), 89.0 / 30.0, 1e-4);
}

TEST_F(OstralSimTest, BenchAddsTimingsAndLeavesTheReportAsItIs) {
    // The same run without --bench is the baseline for the comparison at the end.
    auto plain = nlohmann::json::parse(Sim(Args("--stage 1 --seed 3 --frames 300")).out);
    auto r = Sim(Args("--stage 1 --seed 3 --frames 300 --bench"));
    ASSERT_EQ(r.status, 0);
    auto timed = nlohmann::json::parse(r.out);
    ASSERT_TRUE(timed.contains("bench")) << r.out;
    const auto bench = timed["bench"];
    EXPECT_GT(bench["wallSeconds"].get<double>(), 0.0);
    // The battle time played over the wall time it took.
    EXPECT_NEAR(bench["xRealtime"].get<double>(), timed["elapsed"].get<double>() / bench["wallSeconds"].get<double>(),
                1e-6 * bench["xRealtime"].get<double>());
    // The divisor is the 300 frames asked for above.
    EXPECT_NEAR(bench["microsecondsPerFrame"].get<double>(), bench["wallSeconds"].get<double>() * 1e6 / 300.0, 1e-6);
    // Wall times differ from run to run, so they are taken out first; everything else must match
    // exactly.
    timed.erase("bench");
    EXPECT_EQ(timed, plain);
}

TEST_F(OstralSimTest, MissingScenarioIsAnErrorNamingIt) {
    // Past the shipped stages: a header of our own, no scenario anywhere.
    std::vector<nlohmann::json> headers;
    // Stage 150 gets a header, so the missing scenario is what makes the run fail.
    for (int i = 1; i <= 150; ++i) headers.push_back(StageData::Header(i));
    data_.Stages(headers);
    auto r = Sim(Args("--stage 150"));
    EXPECT_EQ(r.status, 1);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_NE(j.value("error", std::string()).find("Data/00150"), std::string::npos) << r.out;
    // Stage 151 has not even a header, and fails with the same status.
    EXPECT_EQ(Sim(Args("--stage 151")).status, 1);
}

TEST_F(OstralSimTest, BadScriptIsRefused) {
    std::ofstream(dir_ / "bad.txt") << "5 summon 01002\n7 dance\n";
    auto r = Sim(Args("--stage 1 --script " + (dir_ / "bad.txt").string()));
    // A script that cannot be understood exits with 2, unlike missing stage data, which exits with
    // 1.
    EXPECT_EQ(r.status, 2);
}

}  // namespace

namespace {

TEST_F(OstralSimTest, BotsPlayTheBattleAndTheReportTellsTheOutcome) {
    // A weak boss and a single early enemy: a bot that rushes wins, one that
    // never does holds out to a draw.
    data_.Stages({StageData::Header(1, 1, "01001", 300.0f), StageData::Header(2)});
    data_.Scenario(1, {StageData::Entry(2.0f, "02002", 3.0f, 1)});
    auto win = nlohmann::json::parse(Sim(Args("--stage 1 --bot rusher")).out);
    EXPECT_EQ(win["outcome"], "win");
    EXPECT_EQ(win["bossLife"], 0.0);
    EXPECT_EQ(win["bot"]["name"], "rusher");
    EXPECT_GT(win["bot"]["summons"].get<int>(), 0);
    EXPECT_GT(win["bot"]["rushes"].get<int>(), 0);
    const int bonus = win["timeBonus"].get<int>();
    // A win adds 100 to the destroy points and multiplies by the time bonus: 40 points with a
    // bonus of 3 give 3 * 140 = 420.
    EXPECT_EQ(win["expPoint"], bonus * (win["destroyPoint"].get<int>() + 100));
    EXPECT_EQ(win["profile"]["accScore"], win["expPoint"]);
    // Winning stage 1 moves the profile on to stage 2; the draw below leaves it at 1.
    EXPECT_EQ(win["profile"]["maxPlayStageNo"], 2);
    EXPECT_EQ(win["profile"]["releasedUnit"], "01003");  // the shipped release list's first entry
    EXPECT_EQ(win["upload"]["vdCd"], "1");
    EXPECT_EQ(win["upload"]["score"], std::to_string(win["expPoint"].get<int>()));
    EXPECT_EQ(win["upload"]["stgNo"], "1");

    auto draw = nlohmann::json::parse(Sim(Args("--stage 1 --bot turtle")).out);
    EXPECT_EQ(draw["outcome"], "draw");
    EXPECT_EQ(draw["bot"]["rushes"], 0);
    // A draw earns a fifth of the destroy points, twice the share of a loss.
    EXPECT_EQ(draw["expPoint"], draw["destroyPoint"].get<int>() / 5);
    EXPECT_EQ(draw["profile"]["maxPlayStageNo"], 1);

    // An unknown bot name is refused with the same status as a bad script.
    EXPECT_EQ(Sim(Args("--stage 1 --bot nobody")).status, 2);
}

}  // namespace
