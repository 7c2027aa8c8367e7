#include "game/battle/ScriptedBattle.h"
#include "game/hud/HudFixture.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::ScriptedBattle;

namespace {

// A battle played by a script before every frame of the engine's run.
class ScriptedBattleTest : public testsupport::HudTest {};

TEST_F(ScriptedBattleTest, HeadlessRunStopsOnceTheBattleHasEnded) {
    Config::SetAvailableUnit("01002");
    ScriptedBattle battle(Script("0.5 tap 1\n"), std::nullopt, true);
    battle.Attach(engine_);
    Start();  // the set-up frame, run by hand: not counted
    Rich();
    engine_.run(30);
    EXPECT_EQ(battle.frames(), 30u);
    EXPECT_EQ(Units("ally").size(), 1u);
    Ctrl().ToEpilogue();
    const auto before = engine_.time().frameCount();
    engine_.run(30);
    EXPECT_EQ(engine_.time().frameCount(), before);
    auto report = battle.Report(engine_);
    EXPECT_EQ(report["outcome"], "draw");
    EXPECT_EQ(report["frames"], 30);
    EXPECT_EQ(report["scriptActions"], 1);
}

TEST_F(ScriptedBattleTest, LetsGoOfTheBattleWhenThePlayerLeavesIt) {
    Config::SetAvailableUnit("01002");
    ScriptedBattle battle(Script("0 repeat 1000 0.1 tap 1\n"), std::nullopt, false);
    battle.Attach(engine_);
    Start();
    Rich();
    engine_.run(10);
    EXPECT_FALSE(Units("ally").empty());
    engine_.scenes().loadNow("Topmenu");
    engine_.run(5);
    // The next battle is the player's own: the script stays out of it.
    Load();
    Frames(1);
    Rich();
    engine_.run(30);
    EXPECT_TRUE(Units("ally").empty());
    EXPECT_EQ(battle.frames(), 10u);
}

}  // namespace
