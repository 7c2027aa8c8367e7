#include <chrono>
#include <cstdio>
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

using Com::Quenby::Ostral::Config;
using namespace std::chrono;

// The centre stage button on the 1280 x 720 reference screen.
constexpr const char* kCentreStage = "click 1039 360";

// The game itself, headless, played by scripts against one profile at set
// local times.
class TopmenuJourneyTest : public ::testing::Test {
protected:
    nlohmann::json Play(const std::string& script, Config::DateTime now, const char* scene = "Topmenu") {
        const auto file = dir_ / "play.script";
        std::ofstream(file) << script;
        const auto r = testsupport::RunCommand("env XDG_CONFIG_HOME=" + (dir_ / "config").string() +
                                               " XDG_DATA_HOME=" + (dir_ / "data").string() + " " + OSTRAL_BINARY_DIR +
                                               "/ostral --headless --log-level error --seed 7 --scene " + scene +
                                               " --now \"" + Text(now) + "\" --script " + file.string() +
                                               " --profile " + (dir_ / "profile.db").string() + " 2>/dev/null");
        EXPECT_EQ(r.status, 0) << r.out;
        return nlohmann::json::parse(r.out, nullptr, false);
    }
    // "yyyy-MM-dd HH:mm:ss", whole seconds rounded up.
    static std::string Text(Config::DateTime t) {
        const auto secs = ceil<seconds>(t);
        const auto day = floor<days>(secs);
        const year_month_day ymd{day};
        const hh_mm_ss hms{secs - day};
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                      static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                      static_cast<long>(hms.seconds().count()));
        return buf;
    }
    // Reads the profile the runs left.
    template <class F>
    auto Profile(F read) {
        engine::EngineOptions o;
        o.logToStderr = false;
        o.clock = std::make_unique<engine::SettableClock>();
        engine::Engine engine(std::move(o));
        engine.setPreferences(std::make_unique<engine::Preferences>(dir_ / "profile.db"));
        Config::Bind(engine);
        auto value = read();
        Config::Unbind();
        return value;
    }
    testsupport::TempDir dir_;
};

// Top menu, the centre stage (one stone), a won first battle, and back on
// the top menu the next stage rolls in; later visits refill the stone spent
// once per period.
TEST_F(TopmenuJourneyTest, AWinRollsTheNextStageInAndEachPeriodRefillsOneStone) {
    const Config::DateTime start = local_days(2030y / May / 6) + hours(7);
    std::ifstream win(std::string(OSTRAL_TEST_DATA) + "/stage1-win.script");
    std::string battle((std::istreambuf_iterator<char>(win)), std::istreambuf_iterator<char>());
    auto j =
        Play(std::string("@Topmenu\n2 ") + kCentreStage + "\n@BattleStage\n" + battle + "\n@Topmenu\n2 quit\n", start);
    ASSERT_EQ(j["scenes"], nlohmann::json::array({"Topmenu", "BattleStage", "Topmenu"})) << j.dump();
    ASSERT_EQ(j["battles"].size(), 1u);
    EXPECT_EQ(j["battles"][0]["outcome"], "win");
    struct Stored {
        int max, last, stones, score;
        Config::DateTime origin;
    };
    auto read = [] {
        return Stored{Config::GetMaxPlayStageNo(1), Config::GetLastPlayStageNo(1), Config::GetNumOfSummonStone(),
                      Config::GetAccumulateScore(), Config::GetStartDateAndTime()};
    };
    Stored s = Profile(read);
    EXPECT_EQ(s.max, 2);
    EXPECT_EQ(s.last, 2);  // rolled in and stored as the selection
    EXPECT_EQ(s.stones, 5);
    EXPECT_GT(s.score, 0);
    const Config::DateTime battleEnd = s.origin;

    // Six minutes after the battle: one stone back; then a battle is started
    // and left before it ends (the origin stays).
    j = Play(std::string("@Topmenu\n1 ") + kCentreStage + "\n@BattleStage\n1 quit\n", battleEnd + 6min);
    EXPECT_EQ(j["scenes"], nlohmann::json::array({"Topmenu", "BattleStage"}));
    s = Profile(read);
    EXPECT_EQ(s.stones, 5);
    EXPECT_EQ(s.origin, battleEnd + 5min);
    // Within the same period again: the period already gave its stone.
    Play("@Topmenu\n1 quit\n", battleEnd + 8min);
    EXPECT_EQ(Profile(read).stones, 5);
    // The next period gives the next one.
    Play("@Topmenu\n1 quit\n", battleEnd + 11min);
    EXPECT_EQ(Profile(read).stones, 6);
}

}  // namespace
