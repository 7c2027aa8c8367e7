/*
 * Follows single units through a battle: entry and fade-in, the walk to the wait position,
 * attacks, the rush, death, reuse from the pool and the end of the battle. Summon() and Send() add
 * a unit to either side through the controller, and time then passes in whole frames while the
 * tests read the unit's mode, place and figures. Allies enter at positive x and advance towards
 * smaller x, enemies the other way round. Where a test moves a unit by hand, it marks the searches
 * dirty before relying on who is in reach.
 */
#include <algorithm>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "game/battle/BattleFixture.h"
#include "game/core/Const.h"

namespace {

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::Unit::UnatB;

class UnatBTest : public testsupport::BattleTest {
protected:
    // Takes the last ally listed as the one just added. The reference stays tied to that object,
    // which may come back as another unit once it has vanished.
    UnatB& Summon(const char* code = "01002") {
        Ctrl().AddAllyUnit(code);
        return *Units("ally").back();
    }
    UnatB& Send(const char* code = "02002") {
        Ctrl().AddEnemyUnit(code);
        return *Units("enemy").back();
    }
    // Rounds to the nearest frame, so that a product just under a whole number does not lose one:
    // 0.5 seconds is 15 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 30.0 + 0.5)); }
};

TEST_F(UnatBTest, EntryHeightsAndDepth) {
    Start();
    // Start outside the range on the wrong sides, so the first unit sets both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 40; ++i) {
        auto& u = (i % 2 ? Send() : Summon());
        auto p = u.gameObject().localPosition();
        EXPECT_EQ(p.x, i % 2 ? -17.5f : 17.5f);
        EXPECT_GE(p.y, -3.0f);
        EXPECT_LE(p.y, 1.2f);
        // The same as y - 2.2: a height of 1.2 gives -1.0, one of -3.0 gives -5.2. Lower units
        // thus get the smaller z.
        EXPECT_FLOAT_EQ(p.z, -1.0f - (3.0f - (p.y + 1.8f)));
        EXPECT_TRUE(u.IsEntry());
        EXPECT_EQ(u.retPoint, i % 2 ? 0 : 1);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    // Over 40 entries the heights must reach both the lowest and the highest unit of the 4.2 high
    // band, which a fixed or narrowly drawn height would not.
    EXPECT_LT(lo, -2.0f);
    EXPECT_GT(hi, 0.2f);
}

TEST_F(UnatBTest, ShowsTheLookOfItsSide) {
    Start();
    // One code on both sides: the look must come from the side, not from the code.
    auto& ally = Summon("01002");
    auto& enemy = Send("01002");
    for (auto* m : ally.allyMeshs) EXPECT_TRUE(m->gameObject().activeSelf());
    for (auto* m : ally.enemyMeshs) EXPECT_FALSE(m->gameObject().activeSelf());
    for (auto* m : enemy.allyMeshs) EXPECT_FALSE(m->gameObject().activeSelf());
    for (auto* m : enemy.enemyMeshs) EXPECT_TRUE(m->gameObject().activeSelf());
    // The fade-in tints the shown look from clear to white.
    Frames(5);
    float a = enemy.enemyMeshs[0]->color().a;
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 1.0f);
    Seconds(1.0);
    EXPECT_EQ(enemy.enemyMeshs[0]->color(), engine::Color::white());
}

TEST_F(UnatBTest, WalksToTheWaitPositionAndHolds) {
    Start();
    auto& ally = Summon("01002");
    auto& enemy = Send("02002");
    // Half a second in, the fade still runs and the unit may not have moved at all; a second later
    // the entry is over.
    Seconds(0.5);
    EXPECT_TRUE(ally.IsEntry());
    EXPECT_EQ(ally.gameObject().localPosition().x, 17.5f);
    Seconds(1.0);
    EXPECT_FALSE(ally.IsEntry());
    // Six units in from the entry point, mirrored for the enemy.
    EXPECT_FLOAT_EQ(ally.waitPosition.x, 11.5f);
    EXPECT_FLOAT_EQ(enemy.waitPosition.x, -11.5f);
    Seconds(2.0);
    EXPECT_EQ(ally.nowMode, Const::modeForward);
    EXPECT_LT(ally.gameObject().localPosition().x, 17.5f);
    EXPECT_GT(enemy.gameObject().localPosition().x, -17.5f);
    Seconds(20.0);
    for (UnatB* u : {&ally, &enemy}) {
        auto p = u->gameObject().localPosition();
        // A unit may stop short by up to its own waitAdditionX. The floor and the small extra
        // leave room for rounding when that is zero.
        EXPECT_LT((u->waitPosition - p).length(), std::max(u->waitAdditionX, 1e-6f) + 1e-4f);
        EXPECT_EQ(u->nowMode, Const::modeWait);
        // p was read before this wait, so the exact comparison catches even a slight drift.
        Seconds(3.0);
        EXPECT_EQ(u->gameObject().localPosition().x, p.x) << "holds its place";
    }
}

TEST_F(UnatBTest, NoDecisionsDuringTheFadeIn) {
    Start();
    auto& enemy = Send("02002");
    // Lets the enemy finish its own entry before it is placed.
    Seconds(1.5);
    // An ally that enters with the enemy right in front of it.
    enemy.gameObject().setLocalPosition({17.0f, 0.0f, -2.2f});
    auto& ally = Summon("01002");
    // At larger x than the enemy by 0.3, so the enemy counts as ahead and is close by.
    ally.gameObject().setLocalPosition({17.3f, 0.0f, -2.2f});
    Ctrl().MarkSearchesDirty();
    // 25 frames are 0.83 seconds, still within the fade-in. Every frame is checked, as a decision
    // could show for just one.
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        ASSERT_TRUE(ally.IsEntry());
        ASSERT_FALSE(ally.IsEngage());
    }
    // After the fade it attacks the enemy in reach (a hit it takes may
    // disengage it again, so any frame of the next second counts).
    bool attacked = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        attacked = attacked || ally.IsEngage() || ally.nowMode == Const::modeAttack;
    }
    EXPECT_FALSE(ally.IsEntry());
    EXPECT_TRUE(attacked);
}

TEST_F(UnatBTest, AttacksWhatComesInReach) {
    Start();
    auto& ally = Summon("01002");
    auto& enemy = Send("02002");
    // Time for both to reach their wait positions, so the ally stands still when the enemy is
    // brought to it.
    Seconds(20.0);
    // Bring the enemy into the ally's reach, ahead of it.
    auto p = ally.gameObject().localPosition();
    enemy.gameObject().setLocalPosition({p.x - 0.5f, p.y, p.z});
    Ctrl().MarkSearchesDirty();
    bool attacked = false;
    for (int i = 0; i < 60 && !attacked; ++i) {
        Frames(1);
        attacked = ally.nowMode == Const::modeAttack;
    }
    EXPECT_TRUE(attacked);
    // It attacks again while the opponent stays in reach.
    int attacks = 0;
    // Starts from the current mode, so an attack already under way is not counted. Only the change
    // into attack mode adds one, however many frames it lasts.
    std::string_view last = ally.nowMode;
    for (int i = 0; i < 90; ++i) {
        // Put back before each frame, since the enemy could otherwise move out of reach.
        enemy.gameObject().setLocalPosition({p.x - 0.5f, p.y, p.z});
        Frames(1);
        if (ally.nowMode == Const::modeAttack && last != Const::modeAttack) ++attacks;
        last = ally.nowMode;
    }
    EXPECT_GE(attacks, 2);
}

TEST_F(UnatBTest, RushAdvancesOnTheNearestOpponentAndWaitsWithoutOne) {
    Start();
    auto& ally = Summon("01002");
    Seconds(8.0);
    // The boss is the only opponent: the rushing unit walks at it.
    ally.EnableAttackMode();
    EXPECT_TRUE(ally.attackMode);
    ally.EnableAttackMode();  // a second call changes nothing
    EXPECT_TRUE(ally.attackMode);
    float x0 = ally.gameObject().localPosition().x;
    Seconds(3.0);
    EXPECT_LT(ally.gameObject().localPosition().x, x0 - 0.5f);
    EXPECT_FALSE(ally.IsArrive());
    // Nothing ahead any more: it stops and waits where it is.
    Ctrl().boss->setActive(false);
    // Switching an object off by hand does not go through the controller, so the searches are told
    // here.
    Ctrl().MarkSearchesDirty();
    // One second to notice and come to rest before the place is noted.
    Seconds(1.0);
    float x1 = ally.gameObject().localPosition().x;
    Seconds(2.0);
    EXPECT_EQ(ally.gameObject().localPosition().x, x1);
    EXPECT_EQ(ally.nowMode, Const::modeWait);
    // A new unit enters without rush mode.
    EXPECT_FALSE(Summon("01002").attackMode);
}

TEST_F(UnatBTest, DiesOnItsNextStepWhenLifeIsGone) {
    Start();
    auto& ally = Summon("01002");
    Seconds(2.0);
    // Life is taken away without a hit, so the unit's own step has to notice it.
    ally.lifePoint = 0.0f;
    Frames(2);
    EXPECT_TRUE(ally.animator->getBool(Const::AniParamIsDestroy));
    EXPECT_EQ(ally.nowMode, Const::modeDestroy);
    EXPECT_TRUE(Ctrl().IsDestroy(&ally.gameObject()));
}

TEST_F(UnatBTest, AReusedUnitTakesTheFiguresOfItsNewSide) {
    using Com::Quenby::Ostral::Config;
    Start();
    auto& enemy = Send("02002");
    // The enemy's figures must be in place before it vanishes, or the reuse below would not show
    // that they are replaced.
    Frames(2);  // started: initialised as an enemy, at full strength
    // The second argument picks the side: true for the enemy's figures, false for the ally's.
    const float full = Config::GetLifePoint("02002", true);
    ASSERT_GT(full, 0.0f);
    EXPECT_EQ(enemy.maxLifePoint, full);
    enemy.Vanish();
    auto& ally = Summon("02002");  // the same object, now fighting for place 1
    // Same address: the pool handed the vanished enemy back, so anything left over from its first
    // life would show in the checks below.
    EXPECT_EQ(&ally, &enemy);
    EXPECT_EQ(ally.maxLifePoint, Config::GetLifePoint("02002", false));
    EXPECT_EQ(ally.lifePoint, ally.maxLifePoint);
    EXPECT_EQ(ally.weaponDamagePoint, Config::GetWeaponDamagePoint("02002", false));
    EXPECT_FALSE(ally.attackMode);
    EXPECT_TRUE(ally.IsEntry());
}

TEST_F(UnatBTest, StopsWhenTheBattleEnds) {
    Start();
    auto& ally = Summon("01002");
    Seconds(3.0);
    Ctrl().ToEpilogue();
    // Read right after the end, while the unit was still on its way; one more step would change x.
    auto p = ally.gameObject().localPosition();
    Seconds(2.0);
    EXPECT_EQ(ally.gameObject().localPosition().x, p.x);
}

}  // namespace
