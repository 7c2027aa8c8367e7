#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "game/combat/CombatFixture.h"
#include "game/core/PhysicsLayer.h"

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EffectType;
using Com::Quenby::Ostral::PhysicsLayer;
using Com::Quenby::Ostral::Unit::Effect;

namespace {

// Support areas over units that change sides: a healing area for its own
// side (01916, ally) and an area slowing the attacks of the other side
// (01917, enemy), over units turned by a converter (01908) or by a direct
// call between steps.
class AreaSidesTest : public testsupport::CombatTest {
protected:
    AreaSidesTest() {
        WriteInfo("01901", {{"lifePoint", 100}});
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
TEST_F(AreaSidesTest, AUnitTurnedByAConverterIsJudgedByItsNewSideFromTheStepItTurns) {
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

// A unit that no converter can reach hears only the areas acting on its
// side; once a converter of the other side is placed it and its areas hear
// every area again, as does every unit of its side placed afterwards.
TEST_F(AreaSidesTest, UnitsWithinAConvertersReachHearEveryArea) {
    Start();
    UnatB& foe = Place("01917", Const::TagEnemy, kHere);
    UnatB& mate = Place("01916", Const::TagAlly, kFar);
    EXPECT_EQ(LayerOf(foe.gameObject()), PhysicsLayer::EnemyBody);
    EXPECT_EQ(LayerOf(*foe.supports.at(0)), PhysicsLayer::AreaOnAlly);  // slows the other side
    EXPECT_EQ(LayerOf(mate.gameObject()), PhysicsLayer::AllyBody);
    EXPECT_EQ(LayerOf(*mate.supports.at(0)), PhysicsLayer::AreaOnAlly);  // heals its own
    // Turned between steps, a unit takes the layers of its new side.
    foe.Conversion();
    EXPECT_EQ(LayerOf(foe.gameObject()), PhysicsLayer::AllyBody);
    EXPECT_EQ(LayerOf(*foe.supports.at(0)), PhysicsLayer::AreaOnEnemy);
    foe.Conversion();

    UnatB& herald = Place("01908", Const::TagAlly, kFar);
    EXPECT_EQ(LayerOf(herald.gameObject()), PhysicsLayer::Body);
    EXPECT_EQ(LayerOf(foe.gameObject()), PhysicsLayer::Body);
    EXPECT_EQ(LayerOf(*foe.supports.at(0)), PhysicsLayer::Area);
    UnatB& later = Place("01916", Const::TagEnemy, kFar);
    EXPECT_EQ(LayerOf(later.gameObject()), PhysicsLayer::Body);
    EXPECT_EQ(LayerOf(*later.supports.at(0)), PhysicsLayer::Area);
    // The converter's own side keeps its layers: nothing of the other side can turn it.
    EXPECT_EQ(LayerOf(mate.gameObject()), PhysicsLayer::AllyBody);
}

}  // namespace
