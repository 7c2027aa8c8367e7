#include <optional>
#include <string>

#include "engine/CircleCollider2D.h"
#include "engine/InputRouter.h"
#include "game/battle/BattleBot.h"
#include "game/battle/BattleInput.h"
#include "game/battle/BattleScript.h"
#include "game/core/Const.h"
#include "game/hud/HudFixture.h"
#include "game/unit/UnatB.h"

using Com::Quenby::Ostral::BattleBot;
using Com::Quenby::Ostral::BattleInput;
using Com::Quenby::Ostral::BattleScript;
using Com::Quenby::Ostral::Config;

namespace {

// Scripts and the bot play the battle through the buttons, as taps routed
// like the mouse's.
class ScriptedTapTest : public testsupport::HudTest {
protected:
    // A battle of squires in slot 1 with points to spare that do not refill.
    Com::Quenby::Ostral::StageCtrl& StartRich(float points = 1.0e6f) {
        Config::SetAvailableUnit("01002");
        auto& ctrl = Start();
        Frames(1);  // the buttons are built
        Rich(points);
        return ctrl;
    }
    // Plays the script's lines (times from now) for `seconds`, one step before every frame.
    void Play(const std::string& lines, double seconds, std::optional<BattleBot> bot = std::nullopt) {
        BattleScript script = Script(lines);
        const double end = BattleSeconds() + seconds;
        while (BattleSeconds() < end) {
            script.Step(engine_, Ctrl());
            if (bot) bot->Step(Ctrl());
            Frames(1);
        }
        done_ = script.done();
    }
    int done_ = 0;
};

TEST_F(ScriptedTapTest, TapsBeyondTheButtonsCountSummonOnlyWhatItAllows) {
    auto& ctrl = StartRich();
    BattleUnit& b = Button(0);
    const int max = b.maxNumOfSummons;
    ASSERT_GE(max, 2);
    Play("0.5 repeat " + std::to_string(max + 3) + " 0.2 tap 1\n", 3.0);
    EXPECT_EQ(done_, max + 3);
    EXPECT_EQ(Units("ally").size(), static_cast<std::size_t>(max));
    EXPECT_EQ(b.numOfSummon, 0);
    EXPECT_EQ(Text(b.textnumOfSummon), "");
    EXPECT_FLOAT_EQ(ctrl.summonPoint, 1.0e6f - static_cast<float>(max * b.summonCost));
    EXPECT_EQ(Played("se_summon"), max);
    // A summon by unit code is a tap on the same button: nothing left to send.
    Play("0 summon 01002\n", 0.5);
    EXPECT_EQ(Units("ally").size(), static_cast<std::size_t>(max));

    // A destroyed squire gives its summon back and the next tap may use it.
    ctrl.AddNumOfSummon("01002", 1);
    Play("0 tap 1\n0 tap 1\n", 0.5);
    EXPECT_EQ(Units("ally").size(), static_cast<std::size_t>(max + 1));
    EXPECT_EQ(b.numOfSummon, 0);
}

TEST_F(ScriptedTapTest, TapsOnGreyButtonsDoNothing) {
    struct Case {
        const char* line;
        float points;
    };
    // A squire costs 100; slot 2 is the empty slot; no button shows 03002;
    // the first level costs 400.
    const Case cases[] = {
        {"0 tap 1", 99.0f},         {"0 tap 2", 1.0e6f},   {"0 summon 99001", 1.0e6f},
        {"0 summon 03002", 1.0e6f}, {"0 levelup", 399.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto& ctrl = StartRich(c.points);
        const int left = Button(0).numOfSummon;
        Play(std::string(c.line) + "\n", 0.5);
        EXPECT_EQ(done_, 1);
        EXPECT_FLOAT_EQ(ctrl.summonPoint, c.points);
        EXPECT_TRUE(Units("ally").empty());
        EXPECT_EQ(Button(0).numOfSummon, left);
        EXPECT_EQ(ctrl.summonPointIndex, 0);
        EXPECT_EQ(Played("se_summon") + Played("se_levelup"), 0);
    }
}

TEST_F(ScriptedTapTest, LevelUpRushAndDragAreTheButtonsAndTheField) {
    auto& ctrl = StartRich(400.0f);
    Config::SetTutorialFlg(false);
    const float startX = ctrl.stage1Position.x;
    Play("0 levelup\n0.2 rush\n0.4 drag 300 900\n", 1.0);
    // What the level-up button does: the level, its next cost, its sound.
    EXPECT_EQ(ctrl.summonPointIndex, 1);
    EXPECT_EQ(ChildText(Find("BtnIncUp"), "Cost"), "800");
    EXPECT_EQ(Played("se_levelup"), 1);
    // And the rush button's: its sound and the tutorial done.
    EXPECT_EQ(Played("se_rush"), 1);
    EXPECT_TRUE(Config::GetTutorialFlg());
    // The drag scrolled the field toward the boss.
    EXPECT_GT(ctrl.stage1Position.x, startX);
}

TEST_F(ScriptedTapTest, EveryButtonIsWhatATapAtItsPlaceHits) {
    auto& ctrl = StartRich();
    Play("0 repeat 4 0.1 tap 1\n", 2.0);  // units on the field under the row
    auto& router = engine_.scene()->system<engine::InputRouter>();
    auto* camera = engine::Camera::main(*engine_.scene());
    std::vector<engine::GameObject*> buttons = {BattleInput::LevelUpButton(ctrl), BattleInput::RushButton(ctrl)};
    for (int k = 0; k < 5; ++k) buttons.push_back(&BattleInput::SummonButton(ctrl, k)->gameObject());
    for (engine::GameObject* o : buttons) {
        ASSERT_NE(o, nullptr);
        SCOPED_TRACE(o->name());
        EXPECT_EQ(router.hitTest(camera->worldToScreen(o->worldPosition())), o);
    }
}

// A unit at the front of the field (the lowest line, nearest the camera)
// standing right where a button is drawn must not take its tap.
TEST_F(ScriptedTapTest, UnitsAtTheFrontNeverCoverTheButtons) {
    auto& ctrl = StartRich();
    Play("0 repeat 4 0.1 tap 1\n", 2.0);
    auto& router = engine_.scene()->system<engine::InputRouter>();
    auto* camera = engine::Camera::main(*engine_.scene());
    std::vector<engine::GameObject*> buttons = {BattleInput::LevelUpButton(ctrl), BattleInput::RushButton(ctrl)};
    for (int k = 0; k < 5; ++k) buttons.push_back(&BattleInput::SummonButton(ctrl, k)->gameObject());
    std::vector<engine::GameObject*> allies;
    for (auto* o : ctrl.gameObject().children())
        if (o->activeInHierarchy() && o->compareTag(Com::Quenby::Ostral::Const::TagAlly) &&
            o->getComponent<Com::Quenby::Ostral::Unit::UnatB>())
            allies.push_back(o);
    ASSERT_FALSE(allies.empty());
    // As wide as the largest units of the roster.
    for (auto* u : allies) u->getComponent<engine::CircleCollider2D>()->setRadius(1.9f);
    for (engine::GameObject* b : buttons) {
        SCOPED_TRACE(b->name());
        // Every ally at the button's place on the lowest line.
        for (auto* u : allies) {
            engine::Vec3 at = ctrl.gameObject().inverseTransformPoint(b->worldPosition());
            u->setLocalPosition(Com::Quenby::Ostral::StageCtrl::CalcDepth({at.x, -3.0f, 0.0f}));
        }
        EXPECT_EQ(router.hitTest(camera->worldToScreen(b->worldPosition())), b);
    }
}

TEST_F(ScriptedTapTest, TheBotTapsOnlyWhatTheButtonsAllow) {
    StartRich();
    const int max = Button(0).maxNumOfSummons;
    Play("", 10.0, BattleBot::Named("turtle"));
    EXPECT_EQ(Units("ally").size(), static_cast<std::size_t>(max));
    EXPECT_EQ(Button(0).numOfSummon, 0);
    EXPECT_EQ(Played("se_summon"), max);
}

}  // namespace
