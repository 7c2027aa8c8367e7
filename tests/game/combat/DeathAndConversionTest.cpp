/*
 * These tests follow units through death, release to the pool, reuse and conversion to the other
 * side. Place puts a cloned unit on the field and Kill lays a lethal weapon on it; the hit itself
 * lands only when frames are run. The outcome is read from the unit's own state, from the
 * controller's destroyPoint for enemies, and from a SummonBack component that records what fallen
 * allies give back. That component has to be attached before the death it is meant to count.
 */
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/UnatD.h"

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::Unit::Effect;
using Com::Quenby::Ostral::Unit::UnatA;
using Com::Quenby::Ostral::Unit::UnatD;

namespace {

// Counts the summons a destroyed ally gives back, as the formation buttons' holder.
struct SummonBack : engine::Component {
    int calls = 0;
    int points = 0;
    // Replaced on each call, while points add up, so it names only the latest unit given back.
    std::string code;
    void awake() override {
        answer("AddNumOfSummon", [this](const engine::EventArgs& a) {
            ++calls;
            points += a.intValue;
            code = a.stringValue;
        });
    }
};

class DeathAndConversionTest : public testsupport::CombatTest {
protected:
    // The score figures differ, 25 and 40, so a payment shows which unit it came from. The unit
    // under 01917 carries a support area, and 01908 is the converter with 50 life.
    DeathAndConversionTest() {
        WriteInfo("01901", {{"lifePoint", 100}, {"scorePoint", 25}});
        CloneUnit("01002", "01901");
        WriteInfo("01917", {{"lifePoint", 100}, {"scorePoint", 40}});
        CloneUnit("01007", "01917");
        WriteInfo("01908", {{"lifePoint", 50}, {"moveSpeed", 0}});
        CloneUnit("01008", "01908");
        // Needs a parameter asset but no template: it is never placed and serves only as the
        // unitCode of the test weapons.
        WriteInfo("01904", {{"weaponAttackRound", 1}});
    }
    // Attaches the recorder on first use and returns the same one afterwards. Call it after Start,
    // since it hangs on the controller's battleUnits.
    SummonBack& Holder() {
        auto* h = Ctrl().battleUnits->getComponent<SummonBack>();
        return h ? *h : Ctrl().battleUnits->addComponent<SummonBack>();
    }
    // A lethal hit from the opposing side.
    void Kill(UnatB& u) {
        // Judged by the tag the unit has now, so a converted enemy is hit by an enemy weapon.
        const char* tag = u.gameObject().compareTag(Const::TagAlly) ? Const::TagEnemyWeapon : Const::TagAllyWeapon;
        // The running number gives every weapon a template name of its own, such as Lethal0 and
        // Lethal1, even when one unit is hit twice.
        auto& w = MakeWeapon("Lethal" + std::to_string(lethal_++), {{"type", "WeaponA"}, {"unitCode", "01904"}});
        Arm(w, tag, u.gameObject().localPosition(), 1e6f);
    }
    int lethal_ = 0;
    static constexpr engine::Vec3 kHere{0.0f, -1.0f, -3.2f};
};

// A unit taken again from the pool keeps no mode from its last life: during
// its entry it is found by the searches and takes hits, as a new one does.
TEST_F(DeathAndConversionTest, AReusedUnitCanBeTargetedAndHitDuringItsEntryAsANewOneCan) {
    auto& ctrl = Start();
    UnatB& dead = Place("01901", Const::TagEnemy, kHere);
    Kill(dead);
    ASSERT_TRUE(FramesUntil([&] { return !dead.gameObject().activeSelf(); }, 90));
    // The released unit still holds the destroy mode in the pool, so the mode has to be cleared
    // when the unit is taken out again.
    ASSERT_EQ(dead.nowMode, Const::modeDestroy);
    ctrl.AddEnemyUnit("01901");  // the pool hands out the released unit
    ctrl.AddEnemyUnit("01917");  // made new
    auto units = Units(Const::TagEnemy);
    ASSERT_EQ(units.size(), 2u);
    // Without this the test could pass on a fresh unit and prove nothing about reuse.
    ASSERT_EQ(units[0], &dead);
    struct Case {
        const char* what;
        UnatB* unit;
        engine::Vec3 at;
    };
    // The two stand 4 apart and each search starts 1 to the right with a range of 1, from x = 1
    // and from x = 5, so neither can find the other's unit.
    const Case cases[] = {{"reused", units[0], kHere}, {"new", units[1], {4.0f, -1.0f, -3.2f}}};
    // Apart, early in the one-second entry, after their start and first frame steps.
    Frames(1);
    for (const Case& c : cases) c.unit->gameObject().setLocalPosition(c.at);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.unit->nowMode, Const::modeDestroy);
        EXPECT_FALSE(ctrl.IsDestroy(&c.unit->gameObject()));
        // Enemies ahead of a searching ally lie at smaller x.
        EXPECT_EQ(ctrl.CanAttack({c.at.x + 1.0f, c.at.y, c.at.z}, 1.0f, Const::TagEnemy), &c.unit->gameObject());
        EXPECT_FLOAT_EQ(c.unit->lifePoint, c.unit->maxLifePoint);
        auto& w = MakeWeapon(std::string("Graze") + c.what, {{"type", "WeaponA"}, {"unitCode", "01904"}});
        Arm(w, Const::TagAllyWeapon, c.at, 10.0f);
    }
    // Both weapons strike in this one frame, each taking 10 of 100 life.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.unit->lifePoint, c.unit->maxLifePoint - 10.0f);
    }
}

TEST_F(DeathAndConversionTest, AnEnemyKilledPaysItsScoreOnceAndIsReleasedClean) {
    auto& ctrl = Start();
    UnatB& u = Place("01901", Const::TagEnemy, kHere);
    Kill(u);
    Frames(1);
    // The damage of a million against 100 life stops at 0 and does not go negative.
    EXPECT_FLOAT_EQ(u.lifePoint, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return u.destroyEffect != nullptr; }, 10));
    // Kept aside because the unit drops its own pointer on release, and the effect object must
    // still be checked after that.
    engine::GameObject* fx = u.destroyEffect;
    EXPECT_EQ(fx->name(), "EffectA0");
    EXPECT_EQ(fx->parent(), &u.gameObject());
    // A second hit in the destroy state changes nothing.
    Kill(u);
    ASSERT_TRUE(FramesUntil([&] { return !u.gameObject().activeSelf(); }, 60));
    // 25 once, although two lethal hits were laid on the unit.
    EXPECT_EQ(ctrl.destroyPoint, 25);
    EXPECT_EQ(u.gameObject().worldPosition(), Const::PoolPosition);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->parent(), nullptr);
    EXPECT_EQ(u.destroyEffect, nullptr);
    EXPECT_FALSE(engine::Tween::isTweening(u.gameObject()));
    // A stray second release pays nothing.
    u.Destroyed();
    // Leaves time for a late payment or a leftover step to show up before the score is read again.
    Frames(40);
    EXPECT_EQ(ctrl.destroyPoint, 25);
    // Goes through the whole scene, since the unit's own list would not show an effect object that
    // is still attached to it.
    for (auto* o : engine_.scene()->objects()) {
        if (o->getComponent<Effect>()) {
            EXPECT_NE(o->parent(), &u.gameObject());
        }
    }
}

TEST_F(DeathAndConversionTest, AnAllyKilledGivesOneSummonBackAndNoScore) {
    auto& ctrl = Start();
    auto& holder = Holder();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    Kill(u);
    ASSERT_TRUE(FramesUntil([&] { return !u.gameObject().activeSelf(); }, 60));
    // Runs on after the release so that a second give-back would be counted.
    Frames(30);
    EXPECT_EQ(holder.calls, 1);
    // The figure sent is one summon, not the unit's score of 25.
    EXPECT_EQ(holder.points, 1);
    EXPECT_EQ(holder.code, "01901");
    EXPECT_EQ(ctrl.destroyPoint, 0);
}

TEST_F(DeathAndConversionTest, TheDeathFadeRunsFromWhiteToClear) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, kHere);
    Kill(u);
    ASSERT_TRUE(FramesUntil([&] { return u.destroyEffect != nullptr; }, 10));
    // About 0.47 s after the death effect appears, the fade must be past halfway but not finished.
    Frames(14);
    auto* r = u.gameObject().getComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_LT(r->color().a, 0.5f);
    EXPECT_GT(r->color().a, 0.0f);
}

TEST_F(DeathAndConversionTest, AConverterTurnsAnOpponentUnitAndIsSpent) {
    Start();
    UnatB& foe = Place("01917", Const::TagEnemy, {-1.0f, -1.0f, -3.2f});
    UnatB& other = Place("01901", Const::TagEnemy, {-0.8f, -1.0f, -3.2f});
    Frames(1);
    ASSERT_EQ(foe.supports.at(0)->tag(), "enemyEffect");
    // Placed 0.8 or more away from both opponents first, so that no contact happens before the
    // move below. The cast relies on the template cloned from 01008 holding a UnatD.
    auto& herald = static_cast<UnatD&>(Place("01908", Const::TagAlly, kHere));
    // Both opponents touch it in the same step; one is converted.
    herald.gameObject().setLocalPosition({-0.9f, -1.0f, -3.2f});
    Frames(1);
    EXPECT_EQ(foe.gameObject().tag(), "ally");
    EXPECT_EQ(foe.gameObject().localScale(), Const::EntryAllyUnitScale);
    EXPECT_EQ(foe.weapon->tag(), "allyWeapon");
    EXPECT_EQ(foe.supports.at(0)->tag(), "allyEffect");
    for (auto* m : foe.allyMeshs) EXPECT_TRUE(m->gameObject().activeSelf());
    for (auto* m : foe.enemyMeshs) EXPECT_FALSE(m->gameObject().activeSelf());
    // Both opponents are 0.1 from the converter; the first contact uses it up, so the other keeps
    // its side.
    EXPECT_EQ(other.gameObject().tag(), "enemy");
    EXPECT_TRUE(DestroyRequested(herald));
    EXPECT_FLOAT_EQ(foe.lifePoint, 100.0f);
    // Conversion keeps the unit's life but wipes the 40 points it would have paid.
    EXPECT_EQ(foe.retPoint, 0);
}

TEST_F(DeathAndConversionTest, AConvertedEnemyPaysNothingWhenItDies) {
    auto& ctrl = Start();
    auto& holder = Holder();
    UnatB& foe = Place("01901", Const::TagEnemy, {-1.0f, -1.0f, -3.2f});
    UnatB& herald = Place("01908", Const::TagAlly, {-0.9f, -1.0f, -3.2f});
    // Place runs its frame before it moves the unit to its spot, so the contact with the converter
    // falls in this frame.
    Frames(1);
    ASSERT_EQ(foe.gameObject().tag(), "ally");
    Kill(foe);
    // Waits for both, because the converter's summon comes back through its own death, not through
    // the conversion.
    ASSERT_TRUE(FramesUntil([&] { return !foe.gameObject().activeSelf() && !herald.gameObject().activeSelf(); }, 90));
    Frames(5);
    EXPECT_EQ(ctrl.destroyPoint, 0);
    EXPECT_EQ(holder.calls, 1);  // the herald's own summon comes back; the converted unit gives none
    EXPECT_EQ(holder.code, "01908");
}

TEST_F(DeathAndConversionTest, TouchingTheBaseOnlySpendsTheConverter) {
    auto& ctrl = Start();
    auto* boss = ctrl.boss->getComponent<UnatA>();
    UnatB& herald = Place("01908", Const::TagAlly, ctrl.boss->localPosition());
    // Read before the frame in which the two first touch, so any damage done by the contact would
    // show.
    float life = boss->lifePoint;
    ASSERT_GT(life, 0.0f);
    Frames(1);
    EXPECT_TRUE(DestroyRequested(herald));
    EXPECT_FLOAT_EQ(boss->lifePoint, life);
}

TEST_F(DeathAndConversionTest, OpponentWeaponsHurtAConverterWithoutRatesTypesOrEffects) {
    Start();
    UnatB& herald = Place("01908", Const::TagAlly, kHere);
    // Were the rate applied, 20 damage would become 60 and kill a unit with 50 life. The 30 left
    // below is plain 50 - 20.
    herald.damageRate = 3.0f;
    auto& w = MakeWeapon("TestPoison", {{"type", "WeaponA"},
                                        {"unitCode", "01904"},
                                        {"damageType", 3},
                                        {"effectName", "hitA"},
                                        {"effectTypeForEnemy", 2},
                                        {"effectValueForEnemy", 10.0}});
    Arm(w, Const::TagEnemyWeapon, kHere, 20.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(herald.lifePoint, 30.0f);
    EXPECT_TRUE(herald.effectList.empty());
    EXPECT_FALSE(herald.animator->getBool(Const::AniParamDoDamage));
    // The weapon's single round is used up as on any other hit, though its effect and damage type
    // were ignored.
    EXPECT_EQ(w.getComponent<Weapon>()->weponAttackRound, 0);
    EXPECT_FALSE(DestroyRequested(herald));
}

}  // namespace
