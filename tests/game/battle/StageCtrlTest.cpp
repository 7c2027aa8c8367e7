/*
 * These tests run a stage battle from set-up to time-out and read the outcome from the
 * controller's public fields and the scene's labels. Start or Load brings the controller up,
 * Frames steps the engine, and BattleSeconds tells how far the battle clock has come. Frames are a
 * thirtieth of a second long, so expected amounts are written as a rate per second divided by 30.
 * Several tests write summonPoint directly and then step one frame, relying on the refill running
 * before the label is written.
 */
#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/battle/BattleFixture.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"

using Com::Quenby::Ostral::Const;

namespace {

class StageCtrlTest : public testsupport::BattleTest {};

// Neither lookup is checked, so the name must belong to an object in the scene that carries a
// TextLabel.
std::string LabelText(engine::Engine& e, const char* name) {
    return e.scene()->findByName(name)->getComponent<engine::TextLabel>()->text();
}

TEST_F(StageCtrlTest, SetUpPlacesBothBasesAndResetsTheBattle) {
    auto& ctrl = Start();
    ASSERT_EQ(ctrl.setUpError(), "");
    EXPECT_EQ(ctrl.stageNo, 1);
    EXPECT_EQ(LabelText(engine_, "StageString"), "ステージ1");
    EXPECT_EQ(LabelText(engine_, "PlayerLPString"), "3000");
    EXPECT_EQ(LabelText(engine_, "EnemyLPString"), "5000");
    // The battle lasts 181 seconds, which is 3 minutes and 1 second. The label drops fractions, so
    // this text needs an elapsed time of zero: one frame later 180.97 would already show as 03:00.
    EXPECT_EQ(LabelText(engine_, "TimeString"), "03:01");
    EXPECT_FALSE(ctrl.isEpilogue);
    EXPECT_EQ(engine_.time().targetFrameRate(), 30);
    EXPECT_EQ(engine_.time().vSyncCount(), 1);

    ASSERT_NE(ctrl.player, nullptr);
    EXPECT_EQ(ctrl.player->name(), "unat0100100");
    EXPECT_EQ(ctrl.player->tag(), "ally");
    EXPECT_EQ(ctrl.player->parent(), &ctrl.gameObject());
    ASSERT_NE(ctrl.boss, nullptr);
    EXPECT_EQ(ctrl.boss->name(), "unat0100100");
    // Both bases are made from the same template and share a name, so only the addresses and tags
    // tell them apart.
    EXPECT_NE(ctrl.boss, ctrl.player);
    EXPECT_EQ(ctrl.boss->tag(), "enemy");
    EXPECT_EQ(ctrl.boss->localPosition(), Const::BossPosition);
    EXPECT_EQ(ctrl.boss->localScale(), Const::EntryEnemyUnitScale);

    // The player's base drops in over four seconds.
    EXPECT_GT(ctrl.player->localPosition().y, -1.5f);
    // Four seconds are 120 frames; the two extra frames make sure the drop has ended before the
    // resting place is read.
    Frames(4 * 30 + 2);
    EXPECT_NEAR(ctrl.player->localPosition().y, -1.5f, 1e-4f);
    EXPECT_NEAR(ctrl.player->localPosition().x, 15.0f, 1e-4f);

    // Scroll range: the near layer's width minus a 16:9 view at size 5.
    float w = ctrl.stage1->getComponent<engine::SpriteRenderer>()->bounds().size.x;
    EXPECT_GT(w, 17.78f);
    // A view of size 5 is 10 units high and 10 / 9 * 16 = 17.78 wide. Half of what the layer has
    // beyond that is the scroll range: a layer 30 wide would give (30 - 17.78) / 2 = 6.11.
    EXPECT_NEAR(ctrl.rangeX, (w - 5.0f * 2.0f / 9.0f * 16.0f) * 0.5f, 1e-4f);
    EXPECT_NEAR(ctrl.gameObject().worldPosition().x, -ctrl.rangeX, 1e-4f);
}

TEST_F(StageCtrlTest, StageCaptionAtTheLastStage) {
    for (int stage : {99, 100}) {
        // Each pass starts a new battle. Stage 99 is the last to be shown by number; 100 has a
        // caption of its own.
        Start({}, stage);
        EXPECT_EQ(LabelText(engine_, "StageString"), stage == 99 ? "ステージ99" : "最終ステージ") << stage;
    }
}

TEST_F(StageCtrlTest, SummonPointsRefillToTheCeilingAndStay) {
    auto& ctrl = Start();
    float before = ctrl.summonPoint;
    Frames(1);
    // The first level refills 20 points a second, so one frame adds about 0.67.
    EXPECT_FLOAT_EQ(ctrl.summonPoint - before, 20.0f / 30.0f);
    // 1000 points after 50 seconds; the overshooting frame lands on the ceiling.
    while (ctrl.summonPoint < 1000.0f && BattleSeconds() < 60.0) Frames(1);
    EXPECT_EQ(ctrl.summonPoint, 1000.0f);
    // 1000 points at 20 a second take 50 seconds. The two frames of tolerance cover the refill
    // already made during Start and the rounding of 1500 small additions.
    EXPECT_NEAR(BattleSeconds(), 50.0, 2.0 / 30.0);
    Frames(30);
    EXPECT_EQ(ctrl.summonPoint, 1000.0f);
    EXPECT_EQ(LabelText(engine_, "SummonPointString"), "1000/1000");
}

TEST_F(StageCtrlTest, SummonLabelRoundsAndWritesNothingForZero) {
    auto& ctrl = Start();
    EXPECT_EQ(LabelText(engine_, "SummonPointString"), "1/1000");  // 0.67 after the first frame
    // Exactly one frame's refill below zero, so the next frame brings the points to 0 before the
    // label is written. A label written first would not see zero.
    ctrl.summonPoint = -20.0f / 30.0f;
    Frames(1);
    EXPECT_EQ(LabelText(engine_, "SummonPointString"), "/1000");
    // The refill comes on top: 533.6 + 0.67 = 534.27, shown as 534.
    ctrl.summonPoint = 533.6f;
    Frames(1);
    EXPECT_EQ(LabelText(engine_, "SummonPointString"), "534/1000");
}

TEST_F(StageCtrlTest, LevelTableAndSpending) {
    auto& ctrl = Start();
    // Exactly the price of the first level-up, which is why the points stand at 0 afterwards.
    ctrl.summonPoint = 400.0f;
    EXPECT_TRUE(ctrl.CanUpIncPoint());
    EXPECT_EQ(ctrl.LevelUpSummonPoint(), 1);
    EXPECT_EQ(ctrl.summonPoint, 0.0f);
    EXPECT_EQ(ctrl.maxSummonPoint, 2000.0f);
    EXPECT_EQ(ctrl.incSummonPoint, 40.0f);
    auto* pulse = engine_.scene()->findByName("SummonPointString")->getComponent<engine::Animator>();
    EXPECT_EQ(pulse->currentStateName(0), "SummonPointString@levelup");
    Frames(1);
    // Starting from 0, a single frame shows the new rate at work: 40 / 30 = 1.33 points.
    EXPECT_FLOAT_EQ(ctrl.summonPoint, 40.0f / 30.0f);

    struct Level {
        int index;
        float max, inc;
        int cost;
    };
    // The cost in each row is the price of the level after the one just reached, so reaching level
    // 2 quotes 1600 for level 3. At level 4 nothing is left to buy and the cost reads -1.
    const Level table[] = {{2, 4000, 60, 1600}, {3, 8000, 80, 3200}, {4, 16000, 100, -1}};
    for (const auto& l : table) {
        // Topped up on each pass because a level-up spends points. The amount may exceed the
        // ceiling here, as no frame runs inside the loop to cut it down.
        ctrl.summonPoint = 20000.0f;
        EXPECT_EQ(ctrl.LevelUpSummonPoint(), l.index);
        EXPECT_EQ(ctrl.maxSummonPoint, l.max);
        EXPECT_EQ(ctrl.incSummonPoint, l.inc);
        EXPECT_EQ(ctrl.GetMaxSummonPointCost(), l.cost);
    }
    // Level 4: no further level, though the max-up test passes.
    ctrl.summonPoint = 20000.0f;
    EXPECT_FALSE(ctrl.CanUpIncPoint());
    EXPECT_TRUE(ctrl.CanUpMaxPoint());
    // A refused level-up returns the current index and takes no points, so callers can't tell a
    // refusal from the return value alone at this level.
    EXPECT_EQ(ctrl.LevelUpSummonPoint(), 4);
    EXPECT_EQ(ctrl.summonPoint, 20000.0f);
    // Above the ceiling the next refill cuts the points down to it.
    Frames(1);
    EXPECT_EQ(ctrl.summonPoint, 16000.0f);

    // Level down: no refund; from 0 it stays at 0.
    for (int i = 0; i < 6; ++i) ctrl.LevelDownSummonPoint();
    // Six calls from level 4 are two more than it takes to reach 0, so the lower bound is tried
    // twice.
    EXPECT_EQ(pulse->currentStateName(0), "SummonPointString@leveldown");
    EXPECT_EQ(ctrl.summonPointIndex, 0);
    EXPECT_EQ(ctrl.maxSummonPoint, 1000.0f);
    EXPECT_EQ(ctrl.incSummonPoint, 20.0f);

    ctrl.summonPoint = 100.0f;
    // Spending is all or nothing: 101 out of 100 is refused with the points untouched, while a
    // price equal to the balance is accepted.
    EXPECT_FALSE(ctrl.SubtractSummonPoint(101));
    EXPECT_EQ(ctrl.summonPoint, 100.0f);
    EXPECT_TRUE(ctrl.SubtractSummonPoint(100));
    EXPECT_EQ(ctrl.summonPoint, 0.0f);
}

TEST_F(StageCtrlTest, ClockLabelTimeBonusAndTimeOut) {
    auto& ctrl = Start();
    EXPECT_EQ(ctrl.timeBonus, 1);
    int lastBonus = 1;
    // -1 means the change hasn't been seen; if it never comes, the lower bounds checked after the
    // loop fail.
    double bonus3At = -1, bonus6At = -1;
    while (!ctrl.isEpilogue) {
        double t = BattleSeconds();
        // Also keeps the loop from running forever should the epilogue never begin.
        ASSERT_LT(t, 181.0 + 1e-9) << "the battle must end at 181 seconds";
        // The remaining time is worked out in float and cut to whole seconds, as the label needs:
        // at 60.5 s, 181 - 60.5 = 120.5 gives 120 and so 02:00.
        int r = static_cast<int>(181.0f - static_cast<float>(t));
        char want[32];
        std::snprintf(want, sizeof want, "%02d:%02d", r / 60, r % 60);
        ASSERT_EQ(LabelText(engine_, "TimeString"), want) << "at " << t << " s";
        if (ctrl.timeBonus != lastBonus) {
            (ctrl.timeBonus == 3 ? bonus3At : bonus6At) = t;
            lastBonus = ctrl.timeBonus;
        }
        // A check against a fixed text, independent of the formula above. Remaining times from
        // 120.95 down to 120.05 all cut to 120; the margins keep frames close to a whole second
        // out of it.
        if (t > 60.05 && t < 60.95) {
            EXPECT_EQ(LabelText(engine_, "TimeString"), "02:00");
        }
        Frames(1);
    }
    // The time-out frame is the first at or past 181 seconds.
    EXPECT_GE(BattleSeconds(), 181.0);
    // One frame earlier the clock was still short of 181, so the battle ended neither early nor a
    // frame late.
    EXPECT_LT(BattleSeconds() - 1.0 / 30.0, 181.0);
    EXPECT_EQ(LabelText(engine_, "TimeString"), "00:00");
    // 1 up to 60 s of battle, 3 from just after 60 s, 6 from just after 120 s.
    EXPECT_GT(bonus3At, 60.0);
    // One and a half frames are 0.05 s, so the bonus has to change on the first frame or so past
    // the minute.
    EXPECT_LT(bonus3At, 60.0 + 1.5 / 30.0);
    EXPECT_GT(bonus6At, 120.0);
    EXPECT_LT(bonus6At, 120.0 + 1.5 / 30.0);
    // Ended: the frame loop stops.
    float points = ctrl.summonPoint;
    Frames(5);
    EXPECT_EQ(ctrl.summonPoint, points);
}

TEST_F(StageCtrlTest, MissingDataStopsTheSetUpWithAClearError) {
    struct Case {
        const char* what;
        std::vector<nlohmann::json> headers;
        bool scenario;
        const char* message;
    };
    // Each message is a fragment that both the set-up error and the log must contain. The boss
    // code 01077 turns up as a template path with 00 added.
    const Case cases[] = {
        {"no header", {}, true, "stage 1: no header record"},
        {"no scenario", {Header(1)}, false, "Data/00001"},
        {"no boss template", {Header(1, 1, "01077")}, true, "Prefabs/unat0107700"},
        {"no background", {Header(1, 42)}, true, "background 42"},
    };
    for (const auto& c : cases) {
        WriteStages(c.headers);
        // The data folder carries over from case to case, so every pass writes or removes the
        // scenario file for itself.
        if (c.scenario)
            WriteScenario(1, {});
        else
            std::filesystem::remove(data_.path() / "Data/00001");
        Com::Quenby::Ostral::Config::SetLastPlayStageNo(1, 1);
        auto& ctrl = Load();
        EXPECT_NE(ctrl.setUpError().find(c.message), std::string::npos) << c.what << ": " << ctrl.setUpError();
        EXPECT_TRUE(engine_.log().contains(c.message)) << c.what;
        Frames(3);
        // Three frames of a running battle would have given 2 points; 0 shows the frame loop never
        // began.
        EXPECT_EQ(ctrl.summonPoint, 0.0f) << c.what;
    }
}

TEST_F(StageCtrlTest, DepthRule) {
    using Com::Quenby::Ostral::StageCtrl;
    // Depth follows from y alone and the given z is dropped: both results fit z = y - 2.2, as 1.2
    // gives -1.0 and -3.0 gives -5.2.
    EXPECT_FLOAT_EQ(StageCtrl::CalcDepth({3.0f, 1.2f, 9.0f}).z, -1.0f);
    EXPECT_FLOAT_EQ(StageCtrl::CalcDepth({3.0f, -3.0f, 9.0f}).z, -5.2f);
    EXPECT_EQ(StageCtrl::CalcDepth({3.0f, -3.0f, 9.0f}).x, 3.0f);
}

// A rush reaches the side's units in the order find-by-tag lists them
// (creation order) whatever their order among the field's children: each
// draws its delay from the shared random source in turn.
TEST_F(StageCtrlTest, ARushTakesTheUnitsInCreationOrder) {
    auto& ctrl = Start();
    // Made first, put on the field last.
    engine::GameObject* early = ctrl.objectPool->getNewObject("unat0100200");
    ctrl.AddAllyUnit("01002");
    early->setTag("ally");
    // Attached after the other unit has joined the field, so the order of children is the reverse
    // of the order of creation.
    early->setParent(&ctrl.gameObject());
    early->setLocalPosition({17.5f, -1.0f, -3.2f});
    Frames(40);  // the entry (and its fade) is over
    auto allies = Units("ally");
    ASSERT_EQ(allies.size(), 2u);
    ASSERT_EQ(&allies[0]->gameObject(), early);
    ASSERT_EQ(ctrl.gameObject().children().back(), early);
    // The end of a unit's tween is what marks the end of its delay below, so neither may still be
    // moving from its entry.
    ASSERT_FALSE(engine::Tween::isTweening(*early));
    ASSERT_FALSE(engine::Tween::isTweening(allies[1]->gameObject()));

    // Drawing from a copy foretells the delays without advancing the engine's own source, which
    // the rush must find in the same state.
    engine::Random expected = engine_.random();
    const float firstDelay = expected.range(0.1f, 0.5f), secondDelay = expected.range(0.1f, 0.5f);
    // Far enough apart to tell which unit drew which.
    ASSERT_GT(std::fabs(firstDelay - secondDelay), 0.1f);
    ctrl.Rush("ally");
    int endEarly = 0, endLate = 0;
    // Thirty frames are a full second, twice the longest delay of 0.5 s.
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        if (!endEarly && !engine::Tween::isTweening(*early)) endEarly = frame;
        if (!endLate && !engine::Tween::isTweening(allies[1]->gameObject())) endLate = frame;
    }
    // A delay of 0.4 s should end around frame 12. Delays more than 0.1 s apart differ by over
    // three frames, so one frame of tolerance can't confuse the two units.
    EXPECT_NEAR(endEarly, firstDelay * 30.0f, 1.0f);
    EXPECT_NEAR(endLate, secondDelay * 30.0f, 1.0f);
}

}  // namespace
