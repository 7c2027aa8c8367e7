#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "game/combat/CombatFixture.h"
#include "game/core/Config.h"
#include "game/core/PhysicsLayer.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EffectType;
using Com::Quenby::Ostral::PhysicsLayer;
using Com::Quenby::Ostral::Unit::Effect;

namespace {

// Units that change sides under support areas and weapons: a healing area
// for its own side (01916), an area slowing the attacks of the other side
// (01917), melee dummies (01901) and a converter (01908).
class SideLayersTest : public testsupport::CombatTest {
protected:
    SideLayersTest() {
        WriteInfo("01901", {{"lifePoint", 100}, {"weaponAttackRound", 5}});
        CloneUnit("01002", "01901");
        WriteInfo("01916", {{"lifePoint", 1000}});
        CloneUnit("01006", "01916");
        WriteInfo("01917", {{"lifePoint", 1000}});
        CloneUnit("01007", "01917");
        WriteInfo("01908", {{"lifePoint", 50}});
        CloneUnit("01008", "01908");
    }
    static int LayerOf(const engine::GameObject& o) { return o.getComponent<engine::Collider2D>()->layer(); }
    float Now() { return engine_.time().time(); }
    static constexpr engine::Vec3 kHere{0.0f, -1.0f, -3.2f};
    static constexpr engine::Vec3 kFar{9.0f, -1.0f, -3.2f};
};

// The converter turns the unit in the middle of a physics step: the area
// stays of that step sent after the conversion already judge the unit by
// its new side, as do all later ones; an ally standing in both areas all
// along is healed and slowed throughout.
TEST_F(SideLayersTest, AUnitTurnedByAConverterIsJudgedByItsNewSideFromTheStepItTurns) {
    Start();
    // Placed in this order, the turned unit's contact with the converter
    // comes before its contacts with the areas in each step.
    UnatB& foe = Place("01901", Const::TagEnemy, kHere);
    UnatB& herald = Place("01908", Const::TagAlly, kFar);
    UnatB& cleric = Place("01916", Const::TagAlly, {-1.5f, -1.0f, -3.2f});
    Place("01917", Const::TagEnemy, {1.5f, -1.0f, -3.2f});
    UnatB& mate = Place("01901", Const::TagAlly, {0.3f, -1.0f, -3.2f});
    Frames(3);
    EXPECT_TRUE(foe.effectList.empty());
    ASSERT_NE(EffectOf(mate, EffectType::LifePointUp), nullptr);
    ASSERT_NE(EffectOf(mate, EffectType::AttackSpeedDown), nullptr);
    EXPECT_NE(EffectOf(cleric, EffectType::LifePointUp), nullptr);  // its carrier too

    herald.gameObject().setLocalPosition({0.2f, -1.0f, -3.2f});
    Frames(1);
    ASSERT_EQ(foe.gameObject().tag(), "ally");
    // Given in that very step (new effect objects start their clocks at
    // their start step, in the next frame).
    Effect* healing = EffectOf(foe, EffectType::LifePointUp);
    Effect* slowing = EffectOf(foe, EffectType::AttackSpeedDown);
    ASSERT_NE(healing, nullptr);
    ASSERT_NE(slowing, nullptr);
    EXPECT_EQ(foe.effectList.size(), 2u);
    Frames(1);
    EXPECT_FLOAT_EQ(foe.attackCycleToDown, 0.5f);
    EXPECT_FLOAT_EQ(healing->beginTime, Now());
    EXPECT_FLOAT_EQ(slowing->beginTime, Now());
    EXPECT_FLOAT_EQ(EffectOf(mate, EffectType::LifePointUp)->beginTime, Now());
    EXPECT_FLOAT_EQ(EffectOf(mate, EffectType::AttackSpeedDown)->beginTime, Now());
    // Leaving ends both at once.
    foe.gameObject().setLocalPosition({12.0f, 3.0f, -3.2f});
    Frames(1);
    EXPECT_TRUE(foe.effectList.empty());
    EXPECT_FLOAT_EQ(foe.attackCycleToDown, 1.0f);
}

// A unit turned while its melee weapon is over units of its old side does
// not hit them: their contacts with it started before the turn. A fresh
// contact does.
TEST_F(SideLayersTest, AUnitTurnedWithItsWeaponOverItsOldSideHitsItOnlyOnAFreshContact) {
    Config::SetAvailableUnit("01908");
    Start();
    UnatB& foe = Place("01901", Const::TagEnemy, kHere);
    // Above the foe, in the reach of its weapon whichever way it faces, and
    // away from the converter.
    UnatB& mate = Place("01901", Const::TagEnemy, {kHere.x, kHere.y + 1.2f, kHere.z});
    UnatB& herald = Place("01908", Const::TagAlly, kFar);
    auto* reach = foe.weapon->getComponent<engine::Collider2D>();
    foe.SetAttackRound(1);
    reach->setEnabled(true);
    Frames(2);
    ASSERT_FLOAT_EQ(mate.lifePoint, 100.0f);

    herald.gameObject().setLocalPosition({kHere.x - 0.5f, kHere.y, kHere.z});
    Frames(1);
    ASSERT_EQ(foe.gameObject().tag(), "ally");
    ASSERT_EQ(mate.gameObject().tag(), "enemy");
    ASSERT_TRUE(reach->enabled());
    Frames(3);
    EXPECT_FLOAT_EQ(mate.lifePoint, 100.0f);
    reach->setEnabled(false);
    Frames(1);
    reach->setEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(mate.lifePoint, 90.0f);
}

// Units that no converter can reach are on their side's layers; once a
// converter of the other side is placed they and their weapons and areas
// are on the shared layers, as is every unit of that side placed afterwards.
TEST_F(SideLayersTest, UnitsWithinAConvertersReachAreOnTheSharedLayers) {
    Start();
    UnatB& foe = Place("01917", Const::TagEnemy, kHere);
    UnatB& mate = Place("01916", Const::TagAlly, kFar);
    EXPECT_EQ(LayerOf(foe.gameObject()), PhysicsLayer::EnemyBody);
    EXPECT_EQ(LayerOf(*foe.weapon), PhysicsLayer::EnemyWeapon);
    EXPECT_EQ(LayerOf(*foe.supports.at(0)), PhysicsLayer::AreaOnAlly);  // slows the other side
    EXPECT_EQ(LayerOf(mate.gameObject()), PhysicsLayer::AllyBody);
    EXPECT_EQ(LayerOf(*mate.weapon), PhysicsLayer::AllyWeapon);
    EXPECT_EQ(LayerOf(*mate.supports.at(0)), PhysicsLayer::AreaOnAlly);  // heals its own
    // Turned between steps, a unit takes the layers of its new side.
    foe.Conversion();
    EXPECT_EQ(LayerOf(foe.gameObject()), PhysicsLayer::AllyBody);
    EXPECT_EQ(LayerOf(*foe.weapon), PhysicsLayer::AllyWeapon);
    EXPECT_EQ(LayerOf(*foe.supports.at(0)), PhysicsLayer::AreaOnEnemy);
    foe.Conversion();

    UnatB& herald = Place("01908", Const::TagAlly, kFar);
    EXPECT_EQ(LayerOf(herald.gameObject()), PhysicsLayer::Body);
    EXPECT_EQ(LayerOf(foe.gameObject()), PhysicsLayer::Body);
    EXPECT_EQ(LayerOf(*foe.weapon), PhysicsLayer::Weapon);
    EXPECT_EQ(LayerOf(*foe.supports.at(0)), PhysicsLayer::Area);
    UnatB& later = Place("01916", Const::TagEnemy, kFar);
    EXPECT_EQ(LayerOf(later.gameObject()), PhysicsLayer::Body);
    EXPECT_EQ(LayerOf(*later.supports.at(0)), PhysicsLayer::Area);
    // The converter's own side keeps its layers: nothing of the other side can turn it.
    EXPECT_EQ(LayerOf(mate.gameObject()), PhysicsLayer::AllyBody);
    // Bases never change sides.
    EXPECT_EQ(LayerOf(*Ctrl().player), PhysicsLayer::AllyBase);
    EXPECT_EQ(LayerOf(*Ctrl().boss), PhysicsLayer::EnemyBase);
}

// A converter in a side's roster (the formation, or the stage's scenario)
// puts the other side's units on the shared layers from the battle's first
// placement on, before any converter is on the field.
TEST_F(SideLayersTest, AConverterInARosterPutsTheOtherSideOnTheSharedLayersFromTheStart) {
    struct Case {
        bool inFormation;
        int allyBody, enemyBody;
    };
    for (const Case& k : {Case{true, PhysicsLayer::AllyBody, PhysicsLayer::Body},
                          Case{false, PhysicsLayer::Body, PhysicsLayer::EnemyBody}}) {
        SCOPED_TRACE(k.inFormation);
        Config::SetAvailableUnit(k.inFormation ? "01002,01908" : "01002");
        if (k.inFormation)
            Start();
        else
            Start({Entry(1000.0f, "01908", 5.0f, 1)});
        UnatB& ally = Place("01901", Const::TagAlly, kHere);
        UnatB& enemy = Place("01901", Const::TagEnemy, kFar);
        EXPECT_EQ(LayerOf(ally.gameObject()), k.allyBody);
        EXPECT_EQ(LayerOf(enemy.gameObject()), k.enemyBody);
    }
}

}  // namespace
