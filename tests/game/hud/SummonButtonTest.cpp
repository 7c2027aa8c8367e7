#include <limits>

#include "engine/Engine.h"
#include "game/core/Const.h"
#include "game/hud/HudFixture.h"
#include "game/unit/UnatB.h"
#include "game/unit/effect/EffectA.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;

namespace {

class SummonButtonTest : public testsupport::HudTest {
protected:
    bool Dark(engine::GameObject& o) { return Tint(o).r == Const::ColorDarkGray.r; }
};

TEST_F(SummonButtonTest, AFormationOfThreeLeavesTwoEmptySlots) {
    Config::SetAvailableUnit("01002,01009,02002");
    Start();
    Frames(1);  // the buttons are built when the row starts
    Frames(1);  // and their flashes hide themselves when they start
    const char* codes[] = {"01002", "01009", "02002", "99001", "99001"};
    for (int k = 0; k < 5; ++k) {
        BattleUnit& b = Button(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(b.GetUnitCode(), codes[k]);
        EXPECT_EQ(b.GetIndex(), k);
        EXPECT_NEAR(b.gameObject().localPosition().x, -7.4f + 2.15f * static_cast<float>(k), 1e-4f);
        EXPECT_FLOAT_EQ(b.gameObject().localPosition().y, 3.01f);
        EXPECT_EQ(b.gameObject().getComponent<engine::SpriteRenderer>()->sprite(),
                  std::string("Icons/pd") + codes[k] + "00");
    }
    BattleUnit& first = Button(0);
    EXPECT_GT(first.summonCost, 0);
    EXPECT_GT(first.maxNumOfSummons, 0);
    EXPECT_EQ(Text(first.textnumOfSummon), std::to_string(first.maxNumOfSummons));
    EXPECT_EQ(Text(first.textnumOfCost), std::to_string(first.summonCost));
    for (int k : {3, 4}) {
        BattleUnit& empty = Button(k);
        EXPECT_EQ(empty.summonCost, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(empty.numOfSummon, 0);
        EXPECT_EQ(Text(empty.textnumOfSummon), "");
        EXPECT_EQ(Text(empty.textnumOfCost), "");
    }
    // The give-back finds the first button showing the code, none for others.
    auto* holder = Find("BattleUnits").getComponent<Com::Quenby::Ostral::BattleUnits>();
    EXPECT_EQ(holder->GetBattleUnit("01009"), &Button(1).gameObject());
    EXPECT_EQ(holder->GetBattleUnit("03002"), nullptr);
    EXPECT_FALSE(first.effectA->gameObject().activeSelf());
}

TEST_F(SummonButtonTest, TheEmptySlotNeverSummons) {
    Config::SetAvailableUnit("01002");
    auto& ctrl = Start();
    Frames(1);
    ctrl.maxSummonPoint = ctrl.summonPoint = 1.0e9f;
    Tap(Button(1).gameObject());
    EXPECT_FLOAT_EQ(ctrl.summonPoint, 1.0e9f);
    EXPECT_TRUE(Units("ally").empty());
    EXPECT_TRUE(Dark(Button(1).gameObject()));
    EXPECT_EQ(Played("se_summon"), 0);
}

TEST_F(SummonButtonTest, SummoningSpendsPointsAndOneSummon) {
    Config::SetAvailableUnit("01002");
    auto& ctrl = Start();
    Frames(1);
    BattleUnit& b = Button(0);
    const int max = b.maxNumOfSummons;
    ASSERT_GE(max, 2);
    // Exactly the cost is enough and leaves nothing.
    ctrl.incSummonPoint = 0.0f;
    ctrl.summonPoint = static_cast<float>(b.summonCost);
    Frames(1);
    EXPECT_FALSE(Dark(b.gameObject()));
    Tap(b.gameObject());
    EXPECT_FLOAT_EQ(ctrl.summonPoint, 0.0f);
    EXPECT_EQ(b.numOfSummon, max - 1);
    EXPECT_EQ(Text(b.textnumOfSummon), std::to_string(max - 1));
    ASSERT_EQ(Units("ally").size(), 1u);
    EXPECT_EQ(Units("ally")[0]->unitCode, "01002");
    EXPECT_EQ(Played("se_summon"), 1);
    // The button flashes once and the flash hides itself.
    ASSERT_NE(b.effectA, nullptr);
    EXPECT_TRUE(b.effectA->gameObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(Dark(b.gameObject()));
    Frames(15);
    EXPECT_FALSE(b.effectA->gameObject().activeSelf());

    // No points: a tap spends nothing and sends nothing.
    Tap(b.gameObject());
    EXPECT_EQ(b.numOfSummon, max - 1);
    EXPECT_EQ(Units("ally").size(), 1u);

    // After the end of the battle a tap is ignored.
    ctrl.summonPoint = 1.0e6f;
    ctrl.isEpilogue = true;
    Tap(b.gameObject());
    EXPECT_EQ(b.numOfSummon, max - 1);
}

TEST_F(SummonButtonTest, NoSummonsLeftUntilADestroyedAllyGivesOneBack) {
    Config::SetAvailableUnit("01002");
    Config::SetMaxNumOfSummons("01", "01002", 1);
    auto& ctrl = Start();
    Frames(1);
    BattleUnit& b = Button(0);
    ctrl.incSummonPoint = 0.0f;
    ctrl.maxSummonPoint = ctrl.summonPoint = 1.0e6f;
    Tap(b.gameObject());
    ASSERT_EQ(b.numOfSummon, 0);
    EXPECT_EQ(Text(b.textnumOfSummon), "");
    const float points = ctrl.summonPoint;
    Tap(b.gameObject());
    EXPECT_FLOAT_EQ(ctrl.summonPoint, points);  // the summons left are tested first
    EXPECT_EQ(Units("ally").size(), 1u);
    EXPECT_TRUE(Dark(b.gameObject()));

    // The unit's return point through the controller, as a destroyed ally gives it.
    ctrl.AddNumOfSummon("01002", 1);
    EXPECT_EQ(b.numOfSummon, 1);
    EXPECT_EQ(Text(b.textnumOfSummon), "1");
    Frames(1);
    EXPECT_FALSE(Dark(b.gameObject()));
    Tap(b.gameObject());
    EXPECT_EQ(Units("ally").size(), 2u);

    // More back than were sent is logged, not cut.
    ctrl.AddNumOfSummon("01002", 2);
    EXPECT_EQ(b.numOfSummon, 2);
    bool over = false;
    for (const auto& line : engine_.log().captured()) over |= line.text.find("OVER!!!!!") != std::string::npos;
    EXPECT_TRUE(over);
    // A code no button shows is given to nobody.
    ctrl.AddNumOfSummon("03002", 1);
    EXPECT_EQ(b.numOfSummon, 2);
}

}  // namespace
