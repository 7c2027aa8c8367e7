// The campaign's stage data and its balance: the committed stage files are
// the generator's output and hold exactly the playable stages, and a bounded
// campaign of every place keeps the balance invariants (every stage won
// within three tries, no jump of the win time over the median of the five
// stages before, the basic bot winning a first-time stage 1). The full
// report is `make balance`.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/Const.h"
#include "game/core/StageSenarioEntity.h"
#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/StageData.h"

using namespace Com::Quenby::Ostral;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kStages = 5;
#else
constexpr int kStages = 25;
#endif

const std::filesystem::path kSource = std::filesystem::path(OSTRAL_TEST_DATA).parent_path().parent_path();

std::string Sim(const std::string& args) {
    return std::string(OSTRAL_BINARY_DIR) + "/tools/ostral-sim/ostral-sim " + args + " 2>&1";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

TEST(CampaignDataTest, StageFilesAreTheGeneratorsOutput) {
    const auto r = testsupport::RunCommand("python3 " + (kSource / "content/tools/make_stages.py").string() +
                                           " --check " + (kSource / "content/data").string() + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
}

// The last stage a win can open is the last stage with data: winning it
// opens nothing further, so the stage select never offers a stage whose
// battle cannot be set up. Checked on the files the build ships.
TEST(CampaignDataTest, EveryStageAWinCanOpenIsShippedAndPlayable) {
    const std::string data = std::string(OSTRAL_BINARY_DIR) + "/assets/Data/";
    const std::string tool = std::string(OSTRAL_BINARY_DIR) + "/ostral-data ";
    const auto headers = testsupport::RunCommand(tool + "unpack " + data + "stageinfo");
    ASSERT_EQ(headers.status, 0);
    EXPECT_EQ(nlohmann::json::parse(headers.out).size(), static_cast<std::size_t>(Const::LimitPlayStage));
    for (int stage = 1; stage <= Const::LimitPlayStage; ++stage) {
        const std::string file = data + Entity::StageSenarioEntity::ResourcePath(stage).substr(5);
        const auto r = testsupport::RunCommand(tool + "verify " + file + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
    }
    EXPECT_FALSE(
        std::filesystem::exists(data + Entity::StageSenarioEntity::ResourcePath(Const::LimitPlayStage + 1).substr(5)));
}

TEST(CampaignBalanceTest, BasicWinsAFirstTimeStageOneAtEveryPlace) {
    for (int place : {1, 2, 3}) {
        const auto r = testsupport::RunCommand(
            Sim("--campaign --bot basic --stages 1 --tries 1 --place " + std::to_string(place)));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("stage   1/1: win   after 1 try"), std::string::npos) << r.out;
    }
}

TEST(CampaignBalanceTest, TheFirstStagesOfEveryPlaceKeepTheInvariants) {
    testsupport::TempDir dir;
    const auto r = testsupport::RunCommand(
        Sim("--campaign --jobs 3 --stages " + std::to_string(kStages) + " --report " + dir.path().string()));
    EXPECT_EQ(r.status, 0) << r.out;
    for (int place : {1, 2, 3}) {
        const auto stem = dir.path() / ("campaign-" + std::to_string(place));
        std::ifstream in(stem.string() + ".json");
        ASSERT_TRUE(in) << stem;
        const auto report = nlohmann::json::parse(in);
        EXPECT_EQ(report["place"], place);
        EXPECT_EQ(report["bot"], "planner");
        ASSERT_EQ(report["stages"].size(), static_cast<std::size_t>(kStages)) << r.out;
        std::vector<double> wins;
        for (const auto& s : report["stages"]) {
            EXPECT_EQ(s["outcome"], "win") << place << " " << s.dump();
            EXPECT_LE(s["tries"].get<int>(), 3) << place << " " << s.dump();
            EXPECT_GT(s["score"].get<int>(), 0) << place << " " << s.dump();
            EXPECT_FALSE(s["formation"].get<std::string>().empty());
            const double t = s["winSeconds"].get<double>();
            EXPECT_GT(t, 0.0);
            EXPECT_LT(t, 181.0);
            if (wins.size() >= 5) {
                EXPECT_LE(t, 1.5 * Median({wins.end() - 5, wins.end()})) << place << " stage " << s["stage"];
            }
            wins.push_back(t);
        }
        EXPECT_TRUE(report["checks"]["allWon"].get<bool>());
        EXPECT_TRUE(report["checks"]["jumps"].empty());
        EXPECT_TRUE(std::filesystem::file_size(stem.string() + ".csv") > 0);
        for (const char* plot : {"-wintime.png", "-tries.png"}) {
            std::ifstream png(stem.string() + plot, std::ios::binary);
            std::string magic(8, '\0');
            png.read(magic.data(), 8);
            EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << plot;
        }
    }
}

// A stage that cannot be won ends the place's run after its tries: the
// report names it, keeps the stages before it and the program says so.
TEST(CampaignRunTest, AStageNotWonStopsTheRunAfterItsTries) {
    testsupport::TempDir dir;
    testsupport::StageData data(dir.path());
    using testsupport::StageData;
    data.Stages(
        {StageData::Header(1, 1, "02001", 300.0f), StageData::Header(2, 1, "02001", 1.0e9f), StageData::Header(3)});
    for (int stage : {1, 2, 3}) data.Scenario(stage, {StageData::Entry(2.0f, "02002", 20.0f, -1)});
    const auto r = testsupport::RunCommand(Sim("--campaign --place 1 --stages 3 --tries 2 --assets " +
                                               dir.path().string() + " --report " + dir.path().string()));
    EXPECT_EQ(r.status, 3) << r.out;
    std::ifstream in(dir.path() / "campaign-1.json");
    ASSERT_TRUE(in);
    const auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["stoppedAt"], 2);
    EXPECT_EQ(report["won"], 1);
    ASSERT_EQ(report["stages"].size(), 2u);
    EXPECT_EQ(report["stages"][0]["outcome"], "win");
    EXPECT_EQ(report["stages"][1]["tries"], 2);
    EXPECT_NE(report["stages"][1]["outcome"], "win");
    EXPECT_TRUE(report["stages"][1]["winSeconds"].is_null());
    EXPECT_FALSE(report["checks"]["allWon"].get<bool>());
    EXPECT_FALSE(report["checks"]["ok"].get<bool>());
}

TEST(CampaignRunTest, ACampaignStartsFromAFreshProfileOnly) {
    for (const char* args : {"--campaign --stage 2", "--campaign --profile /tmp/p.db", "--campaign --script x.txt",
                             "--campaign --jobs 4"}) {
        const auto r = testsupport::RunCommand(Sim(args));
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    }
}

}  // namespace
