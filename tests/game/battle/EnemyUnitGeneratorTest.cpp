/*
 * Plays scenario entries, each with a start time, a unit code, an interval and a count, in a
 * headless battle. Most tests load entries with Start(), let SortieTimes() run frames while it
 * notes when the number of enemies grows, and then inspect the generator's remaining entries. An
 * entry that is used up has its startTime set to FLT_MAX, so it can't come due again. Next() is
 * called directly only where the exact time or the unloaded state matters.
 */
#include <cfloat>

#include "engine/Engine.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/EnemyUnitGenerator.h"
#include "game/core/Const.h"

namespace {

class EnemyUnitGeneratorTest : public testsupport::BattleTest {
protected:
    // Battle seconds of each frame in which the number of enemy units grew.
    std::vector<double> SortieTimes(double until) {
        std::vector<double> out;
        // Enemies already on the field are not reported, only growth from here on.
        std::size_t known = Units("enemy").size();
        while (BattleSeconds() < until) {
            Frames(1);
            std::size_t now = Units("enemy").size();
            for (; known < now; ++known) out.push_back(BattleSeconds());
        }
        return out;
    }
};

TEST_F(EnemyUnitGeneratorTest, DueStrictlyAfterTheStartTime) {
    auto& ctrl = Start({Entry(10.0f, "02002", 5.0f, 1)});
    auto& gen = *ctrl.enemyUnitGenerator;
    auto* at = gen.Next(10.0f, &ctrl);
    ASSERT_NE(at, nullptr);
    // When nothing is due, the answer is an object without a unit code, not a null pointer.
    EXPECT_FALSE(at->SortieUnitCode);
    EXPECT_EQ(gen.senarios[0].startTime, 10.0f);
    at = gen.Next(10.0001f, &ctrl);
    ASSERT_TRUE(at->SortieUnitCode);
    EXPECT_EQ(*at->SortieUnitCode, "02002");
    EXPECT_EQ(gen.senarios[0].startTime, FLT_MAX);
    EXPECT_EQ(gen.senarios[0].repeatCount, 0);
}

TEST_F(EnemyUnitGeneratorTest, CountedEntryFiresItsCountThenNeverAgain) {
    auto& ctrl = Start({Entry(10.0f, "02002", 5.0f, 3)});
    auto times = SortieTimes(40.0);
    ASSERT_EQ(times.size(), 3u);
    // The first firing is at 10, then each adds the interval: 10 + 5 = 15 and 15 + 5 = 20.
    const double due[] = {10.0, 15.0, 20.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(times[i], due[i]) << i;
        // A sortie can come up to one frame of 1/30 s late, because time is only looked at once
        // per frame.
        EXPECT_LE(times[i], due[i] + 1.0 / 30.0 + 1e-6) << i;
    }
    EXPECT_EQ(ctrl.enemyUnitGenerator->senarios[0].startTime, FLT_MAX);
    // Every enemy is placed as the scenario places it.
    for (auto* u : Units("enemy")) {
        // The object name is "unat", the unit code and then "00".
        EXPECT_EQ(u->gameObject().name(), "unat0200200");
        EXPECT_EQ(u->gameObject().parent(), &ctrl.gameObject());
        EXPECT_EQ(u->gameObject().localScale(), Com::Quenby::Ostral::Const::EntryEnemyUnitScale);
        EXPECT_EQ(u->retPoint, 0);
    }
}

TEST_F(EnemyUnitGeneratorTest, EndlessEntryKeepsItsOwnScheduleUnderTheLimit) {
    Start({Entry(1.0f, "02002", 0.5f, -1)});
    const auto limit = static_cast<std::size_t>(Com::Quenby::Ostral::Config::GetLimitNumSummons("02002"));
    ASSERT_GE(limit, 3u);
    // With a limit of 3 the last sortie is due at 2.0 and the watch runs to 7.5, long enough for
    // one too many to show.
    auto times = SortieTimes(1.0 + 0.5 * static_cast<double>(limit) + 5.0);
    ASSERT_EQ(times.size(), limit);
    // Each time is compared with the schedule and not with the sortie before it, so delays that
    // add up from firing to firing would fail here.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 1.0 + 0.5 * i, 1.0 / 30.0 + 1e-6) << i;
}

TEST_F(EnemyUnitGeneratorTest, CountZeroTopsUpOnePerFrameToTheLimit) {
    auto& ctrl = Start({Entry(2.0f, "01002", 0.0f, 0)});
    const int limit = Com::Quenby::Ostral::Config::GetLimitNumSummons("01002");
    auto times = SortieTimes(5.0);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(limit));
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 30.0, 1e-6);
    EXPECT_EQ(ctrl.objectPool->CountUnit("unat0100200", "enemy"), limit);
    // Unlike a counted entry, this one is not used up and keeps its start time, even at the limit.
    EXPECT_EQ(ctrl.enemyUnitGenerator->senarios[0].startTime, 2.0f);
}

TEST_F(EnemyUnitGeneratorTest, OfTwoSortiesInOneFrameOnlyTheLaterIsSent) {
    auto& ctrl = Start({Entry(1.0f, "01002", 1.0f, 1), Entry(1.0f, "02002", 1.0f, 1)});
    auto times = SortieTimes(5.0);
    // A frame's answer has room for one unit code, so the later entry replaces the earlier one,
    // yet both are spent.
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(Units("enemy")[0]->gameObject().name(), "unat0200200");
    for (const auto& s : ctrl.enemyUnitGenerator->senarios) EXPECT_EQ(s.startTime, FLT_MAX);
}

TEST_F(EnemyUnitGeneratorTest, AFiringAtTheLimitIsSpent) {
    // A unit without a parameter asset has limit 0: never sent, always spent.
    auto& ctrl = Start({Entry(1.0f, "01077", 1.0f, 2), Entry(1.0f, "02002", 10.0f, 2)});
    auto times = SortieTimes(5.0);
    EXPECT_EQ(times.size(), 1u);
    EXPECT_EQ(ctrl.enemyUnitGenerator->senarios[0].startTime, FLT_MAX);
    // The firings at about 1 s and 2 s both use up a count although no unit was sent.
    EXPECT_EQ(ctrl.enemyUnitGenerator->senarios[0].repeatCount, 0);
    // With an interval of 10 s, only the first of its two firings falls within the 5 s watched.
    EXPECT_EQ(ctrl.enemyUnitGenerator->senarios[1].repeatCount, 1);
}

TEST_F(EnemyUnitGeneratorTest, RushInTheSameFrameIncludesTheNewUnit) {
    Start({Entry(1.0f, "02002", 1.0f, 1), Entry(1.0f, "R", 1.0f, 1), Entry(3.0f, "02002", 1.0f, 1)});
    SortieTimes(4.0);
    auto enemies = Units("enemy");
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_TRUE(enemies[0]->attackMode);
    // Sent after the rush: enters without attack mode.
    EXPECT_FALSE(enemies[1]->attackMode);
}

TEST_F(EnemyUnitGeneratorTest, RushOfASideWithoutUnitsChangesNothing) {
    auto& ctrl = Start({Entry(0.5f, "02002", 1.0f, 1)});
    SortieTimes(1.0);
    // A rush reaches only units with the given tag, so the enemy stays as it is.
    ctrl.Rush("ally");
    ctrl.Rush("allyWeapon");
    EXPECT_FALSE(Units("enemy")[0]->attackMode);
    ctrl.Rush("enemy");
    EXPECT_TRUE(Units("enemy")[0]->attackMode);
}

TEST_F(EnemyUnitGeneratorTest, NextBeforeLoadingAsksForNothing) {
    Com::Quenby::Ostral::EnemyUnitGenerator gen(engine_);
    // Before loading, the answer is null even at a late time.
    EXPECT_EQ(gen.Next(100.0f, nullptr), nullptr);
}

}  // namespace
