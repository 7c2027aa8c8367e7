/*
 * Presses the level-up, rush, ceiling and return buttons in a running battle and checks their
 * tint, texts, sounds and effect. Tests write the summon points straight into the controller and
 * then run a frame, because the tint is refreshed by the frame and not by the write. The rush test
 * plays two battles in a row to show that the finished tutorial is remembered in Config.
 */
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "game/core/Const.h"
#include "game/hud/HudFixture.h"
#include "game/unit/UnatB.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;

namespace {

class BattleButtonsTest : public testsupport::HudTest {};

// Starts at level 0 with a next cost of 400 and climbs to level 4, where no further level can be
// bought.
TEST_F(BattleButtonsTest, LevelUpToTheTopLeavesAnEmptyCostAndAGreyButton) {
    auto& ctrl = Start();
    Frames(1);
    engine::GameObject& inc = Find("BtnIncUp");
    EXPECT_EQ(ChildText(inc, "Cost"), "400");
    // Stops the refill, so the points stay where the test puts them.
    ctrl.incSummonPoint = 0.0f;
    // Not affordable: a tap does nothing and the button is grey.
    Frames(1);
    EXPECT_EQ(Tint(inc).r, Const::ColorDarkGray.r);
    Tap(inc);
    EXPECT_EQ(ctrl.summonPointIndex, 0);
    for (int level = 1; level <= 4; ++level) {
        ctrl.summonPoint = ctrl.maxSummonPoint;
        Frames(1);
        EXPECT_EQ(Tint(inc).r, 1.0f) << level;
        Tap(inc);
        EXPECT_EQ(ctrl.summonPointIndex, level);
        // The cost of the step after this level; zero or less means there is none, and the label
        // is then empty.
        const int c = Const::GetSummonPointIncCost(level);
        EXPECT_EQ(ChildText(inc, "Cost"), c > 0 ? std::to_string(c) : "") << level;
    }
    EXPECT_EQ(ChildText(inc, "Cost"), "");
    // One sound for each level gained; the refused tap at the start played none.
    EXPECT_EQ(Played("se_levelup"), 4);
    // Full points show that the grey now comes from the top level and not from a shortage.
    ctrl.summonPoint = ctrl.maxSummonPoint;
    Frames(1);
    EXPECT_EQ(Tint(inc).r, Const::ColorDarkGray.r);
    Tap(inc);
    EXPECT_EQ(ctrl.summonPointIndex, 4);
}

// The hints follow the player's steps: tutorial3 until the first summon, then tutorial4 and
// tutorial5, with tutorial4 gone after the rush.
TEST_F(BattleButtonsTest, RushSendsAlliesToAttackAndCompletesTheTutorialOverTwoBattles) {
    Config::SetAvailableUnit("01002");
    auto& ctrl = Start();
    Frames(1);
    EXPECT_EQ(ChildText(Find("BtnRush"), "Text"), "RUSH");
    EXPECT_EQ(Played("bgm_battle"), 1);  // the battle's music loops from the start
    EXPECT_TRUE(ctrl.tutorial3->activeSelf());
    EXPECT_FALSE(ctrl.tutorial4->activeSelf());
    // The ceiling is raised along with the points, far above the cost of any summon here.
    ctrl.maxSummonPoint = ctrl.summonPoint = 1.0e6f;
    Tap(Button(0).gameObject());
    EXPECT_FALSE(ctrl.tutorial3->activeSelf());
    EXPECT_TRUE(ctrl.tutorial4->activeSelf());
    EXPECT_TRUE(ctrl.tutorial5->activeSelf());
    ASSERT_EQ(Units("ally").size(), 1u);
    EXPECT_FALSE(Units("ally")[0]->attackMode);

    Tap(Find("BtnRush"));
    EXPECT_TRUE(Units("ally")[0]->attackMode);
    EXPECT_FALSE(ctrl.tutorial4->activeSelf());
    EXPECT_TRUE(Config::GetTutorialFlg());
    EXPECT_EQ(Played("se_rush"), 1);

    // The next battle shows no hint at all.
    auto& next = Start();
    Frames(1);
    EXPECT_FALSE(next.tutorial3->activeSelf());
    next.maxSummonPoint = next.summonPoint = 1.0e6f;
    Tap(Button(0).gameObject());
    Frames(1);
    EXPECT_FALSE(next.tutorial4->activeSelf());
    EXPECT_FALSE(next.tutorial5->activeSelf());
}

// Exactly the cost is enough to light the button. Tapping it must not raise the level, which
// belongs to BtnIncUp.
TEST_F(BattleButtonsTest, MaxUpShowsWhetherTheCeilingCouldBeRaised) {
    auto& ctrl = Start();
    ctrl.incSummonPoint = 0.0f;
    Frames(1);
    engine::GameObject& max = Find("BtnMaxUp");
    EXPECT_EQ(Tint(max).r, Const::ColorDarkGray.r);
    ctrl.summonPoint = static_cast<float>(ctrl.GetMaxSummonPointCost());
    Frames(1);
    EXPECT_EQ(Tint(max).r, 1.0f);
    Tap(max);
    EXPECT_EQ(ctrl.summonPointIndex, 0);
}

// The parameter is true to leave by a tap and false to wait for the time limit.
class ReturnButtonTest : public testsupport::HudTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReturnButtonTest, LeavesForTheTopMenuAfterFifteenSecondsOrATap) {
    const bool tap = GetParam();
    auto& ctrl = Start();
    Frames(30);  // the count starts when the panel shows, not with the battle
    ctrl.panel->setActive(true);
    engine::GameObject& back = Find("BtnReturn");
    if (tap) {
        Frames(1);
        Tap(back);
        Frames(1);
    } else {
        // At 30 frames a second the limit is 450 frames. The battle must still be there after 448
        // and gone after 451, which leaves a little room for the frame in which the scene changes.
        Frames(15 * 30 - 2);
        EXPECT_EQ(engine_.scene()->name(), "BattleStage");
        Frames(3);
    }
    EXPECT_EQ(engine_.scene()->name(), "Topmenu");
    EXPECT_NE(engine_.scene()->findByName("BtnFormation"), nullptr);  // the top menu is built
}

INSTANTIATE_TEST_SUITE_P(TapOrWait, ReturnButtonTest, ::testing::Bool());

}  // namespace
