#include <nlohmann/json.hpp>

#include "engine/AnimationLibrary.h"
#include "engine/Tween.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/weapon/WeaponC.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EffectType;
using Com::Quenby::Ostral::Unit::Effect;
using Com::Quenby::Ostral::Weapon::WeaponC;

namespace {

class EffectTest : public testsupport::CombatTest {
protected:
    EffectTest() {
        WriteInfo("01901", {{"lifePoint", 100}, {"damageTypePoison", 1.5}});
        CloneUnit("01002", "01901");
        // Support-area carriers that stand still and never attack.
        for (const char* code : {"01006", "01007"}) {
            std::string clone = std::string("019") + (code[4] == '6' ? "16" : "17");
            WriteInfo(clone, {{"lifePoint", 1000}});
            CloneUnit(code, clone);
        }
        WriteInfo("02916", {{"lifePoint", 1000}});
        CloneUnit("01006", "02916");
    }
    static constexpr engine::Vec3 kHere{0.0f, -1.0f, -3.2f};
    static constexpr engine::Vec3 kFar{8.0f, -1.0f, -3.2f};
};

TEST_F(EffectTest, HealingStopsAtFullLife) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    u.lifePoint = 95.0f;
    u.SetEffect(EffectType::LifePointUp, 10.0f, 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(u.lifePoint, 100.0f);
}

TEST_F(EffectTest, PoisonFollowsThePoisonRateAndExpires) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    u.SetEffect(EffectType::LifePointDown, 10.0f, 2.0f);
    engine::GameObject* obj = u.effectList.at(0);
    Frames(2 * 30 + 3);
    EXPECT_NEAR(u.lifePoint, 70.0f, 1.0f);
    EXPECT_TRUE(u.effectList.empty());
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_EQ(obj->worldPosition(), Const::PoolPosition);
    float left = u.lifePoint;
    Frames(10);
    EXPECT_FLOAT_EQ(u.lifePoint, left);
}

TEST_F(EffectTest, PoisonBelowZeroKillsTheUnitAndReleasesItsEffects) {
    auto& ctrl = Start();
    UnatB& u = Place("01901", Const::TagEnemy, kHere);
    u.lifePoint = 20.0f;
    u.SetEffect(EffectType::LifePointDown, 10.0f, 0.0f);
    u.SetEffect(EffectType::MoveSpeedDown, 0.5f, 0.0f);
    std::vector<engine::GameObject*> effects = u.effectList;
    ASSERT_TRUE(FramesUntil([&] { return u.lifePoint < 0.0f; }, 60));
    Frames(1);
    EXPECT_TRUE(DestroyRequested(u));
    ASSERT_TRUE(FramesUntil([&] { return !u.gameObject().activeSelf(); }, 90));
    for (auto* e : effects) {
        EXPECT_FALSE(e->activeSelf());
        EXPECT_EQ(e->parent(), nullptr);
    }
    EXPECT_TRUE(u.effectList.empty());
    EXPECT_EQ(ctrl.destroyPoint, 10);
}

TEST_F(EffectTest, FactorsKeepTheStrongestValueAndRenewalRestartsTheClock) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    u.SetEffect(EffectType::MoveSpeedDown, 0.5f, 1.0f);
    Frames(15);
    float begin = EffectOf(u, EffectType::MoveSpeedDown)->beginTime;
    u.SetEffect(EffectType::MoveSpeedDown, 0.8f, 1.0f);
    ASSERT_EQ(u.effectList.size(), 1u);
    EXPECT_GT(EffectOf(u, EffectType::MoveSpeedDown)->beginTime, begin);
    Frames(1);
    EXPECT_FLOAT_EQ(u.moveSpeedToDown, 0.5f);
    EXPECT_FLOAT_EQ(u.animator->getFloat("moveSpeed"), 0.5f);
    Frames(25);  // 1.5 s after the first: still on, the renewal restarted it
    EXPECT_FLOAT_EQ(u.moveSpeedToDown, 0.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(u.moveSpeedToDown, 1.0f);
    EXPECT_FLOAT_EQ(u.animator->getFloat("moveSpeed"), 1.0f);
}

TEST_F(EffectTest, ValuesOnTheWrongSideOfOneChangeNothing) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    u.SetEffect(EffectType::MoveSpeedUp, 0.9f, 0.0f);
    u.SetEffect(EffectType::MoveSpeedDown, 1.2f, 0.0f);
    u.SetEffect(EffectType::AttackSpeedUp, 1.5f, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(u.moveSpeedToUp, 1.0f);
    EXPECT_FLOAT_EQ(u.moveSpeedToDown, 1.0f);
    EXPECT_FLOAT_EQ(u.attackCycleToUp, 1.5f);
    EXPECT_FLOAT_EQ(u.animator->getFloat("attackCycle"), 1.5f);
    EXPECT_EQ(u.effectList.size(), 3u);
}

// The unit keeps the ids of its animator's parameters; another controller
// on the animator (its parameters in another order) is followed at once.
TEST_F(EffectTest, AnotherControllerOnTheAnimatorGetsTheFactorsAndModes) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    u.DownMoveSpeed(0.5f);
    u.Forward();
    ASSERT_FLOAT_EQ(u.animator->getFloat("moveSpeed"), 0.5f);
    auto other = engine::AnimationLibrary::of(engine_).parseController(nlohmann::json::parse(R"({
      "parameters": [{"name": "attackCycle", "type": "float", "default": 1},
                     {"name": "moveSpeed", "type": "float", "default": 1},
                     {"name": "doDamage", "type": "trigger"}, {"name": "doAttack", "type": "trigger"},
                     {"name": "isDestroy", "type": "bool"}, {"name": "isForward", "type": "bool"}],
      "states": [{"name": "still"}]})"),
                                                                       "test");
    u.animator->setController(other);
    u.Forward();
    u.DownMoveSpeed(0.4f);
    u.DownAttackCycle(0.8f);
    EXPECT_TRUE(u.animator->getBool("isForward"));
    EXPECT_FLOAT_EQ(u.animator->getFloat("moveSpeed"), 0.4f);
    EXPECT_FLOAT_EQ(u.animator->getFloat("attackCycle"), 0.8f);
    u.Attack();
    EXPECT_TRUE(u.animator->getBool("doAttack"));
    EXPECT_FALSE(u.animator->getBool("isForward"));
    EXPECT_FALSE(engine_.log().contains("parameter with id"));
}

TEST_F(EffectTest, TakingLessDamageHalvesAHitAndItsRemovalRestoresTheRate) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, kHere);
    u.SetEffect(EffectType::WeaponDamagePointUp, 1.2f, 0.0f);
    u.SetEffect(EffectType::WeaponDamagePointDown, 0.5f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(u.damageRate, 0.6f);
    u.RemoveEffect(EffectType::WeaponDamagePointDown);
    EXPECT_FLOAT_EQ(u.damageRate, 1.2f);
    u.RemoveEffect(EffectType::WeaponDamagePointUp);
    EXPECT_FLOAT_EQ(u.damageRate, 1.0f);
    u.SetEffect(EffectType::WeaponDamagePointDown, 0.5f, 0.0f);
    Frames(1);
    auto& w = MakeWeapon("TestSword", {{"type", "WeaponA"}, {"unitCode", "01901"}});
    Arm(w, Const::TagAllyWeapon, kHere, 20.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(u.lifePoint, 90.0f);
}

TEST_F(EffectTest, AnAreaRenewsItsEffectWhileInsideAndRemovesItOnLeaving) {
    Start();
    Place("01917", Const::TagEnemy, {-2.0f, -1.0f, -3.2f});  // slower attacks for the other side, 2 s
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    Frames(5 * 30);
    EXPECT_FLOAT_EQ(u.attackCycleToDown, 0.5f);
    ASSERT_NE(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
    u.gameObject().setLocalPosition(kFar);
    Frames(1);
    EXPECT_EQ(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
    EXPECT_FLOAT_EQ(u.attackCycleToDown, 1.0f);
}

TEST_F(EffectTest, AnAreaGivesItsOwnSideTheForAllyEffectAndTheOtherSideNothingOfIt) {
    Start();
    UnatB& cleric = Place("01916", Const::TagAlly, {-2.0f, -1.0f, -3.2f});  // heals its own side
    UnatB& friendUnit = Place("01901", Const::TagAlly, kHere);
    UnatB& foe = Place("01901", Const::TagEnemy, {-1.0f, 1.0f, -1.0f});
    Frames(3);
    ASSERT_NE(EffectOf(friendUnit, EffectType::LifePointUp), nullptr);
    EXPECT_FLOAT_EQ(EffectOf(friendUnit, EffectType::LifePointUp)->effectValue, 20.0f);
    EXPECT_NE(EffectOf(cleric, EffectType::LifePointUp), nullptr);  // its carrier too
    EXPECT_TRUE(foe.effectList.empty());
}

TEST_F(EffectTest, TwoAreasOfOneTypeShareAnEffectAndLeavingOneRemovesItForAStep) {
    Start();
    Place("01917", Const::TagEnemy, {-2.0f, -1.0f, -3.2f});
    UnatB& ringer2 = Place("01917", Const::TagEnemy, {2.0f, -1.0f, -3.2f});
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    Frames(3);
    ASSERT_EQ(u.effectList.size(), 1u);
    // The second area moves away: its contact ends and takes the effect off,
    // and the first gives it back at the next physics step.
    ringer2.gameObject().setLocalPosition({12.0f, 1.0f, -1.0f});
    Frames(1);
    EXPECT_EQ(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
    Frames(1);
    EXPECT_NE(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
}

TEST_F(EffectTest, AnAreaJudgesSidesByTheTagsAsTheyAreAtEachStep) {
    Start();
    UnatB& cleric = Place("01916", Const::TagAlly, {-2.0f, -1.0f, -3.2f});  // heals its own side
    UnatB& foe = Place("01901", Const::TagEnemy, kHere);
    Frames(3);
    EXPECT_EQ(EffectOf(foe, EffectType::LifePointUp), nullptr);
    // The unit inside changes sides: the next step heals it.
    foe.Conversion();
    Frames(1);
    Effect* healing = EffectOf(foe, EffectType::LifePointUp);
    ASSERT_NE(healing, nullptr);
    // The carrier changes sides too: its area no longer renews the unit's
    // healing, and renews its carrier's on the carrier's new side.
    cleric.Conversion();
    EXPECT_EQ(cleric.supports.at(0)->tag(), "enemyEffect");
    Frames(1);
    const float renewed = healing->beginTime;
    Effect* own = EffectOf(cleric, EffectType::LifePointUp);
    ASSERT_NE(own, nullptr);
    const float ownRenewed = own->beginTime;
    Frames(2);
    EXPECT_EQ(healing->beginTime, renewed);
    EXPECT_GT(own->beginTime, ownRenewed);
}

TEST_F(EffectTest, AnAreaRetaggedToNoAreaTagRenewsNothingAndItsEffectRunsOut) {
    Start();
    UnatB& ringer = Place("01917", Const::TagEnemy, {-2.0f, -1.0f, -3.2f});  // slower attacks, 2 s
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    Frames(3);
    Effect* slow = EffectOf(u, EffectType::AttackSpeedDown);
    ASSERT_NE(slow, nullptr);
    // Close to an area tag but none: the stays go on and renew nothing.
    ringer.supports.at(0)->setTag("enemyEffects");
    Frames(1);
    const float renewed = slow->beginTime;
    Frames(2);
    EXPECT_EQ(slow->beginTime, renewed);
    ASSERT_TRUE(FramesUntil([&] { return EffectOf(u, EffectType::AttackSpeedDown) == nullptr; }, 3 * 30));
    EXPECT_FLOAT_EQ(u.attackCycleToDown, 1.0f);
    // Its tag back: the next stay gives the effect again.
    ringer.supports.at(0)->setTag(Const::TagEnemyEffect);
    Frames(1);
    EXPECT_NE(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
}

TEST_F(EffectTest, AHitAndAnAreaOfOneTypeShareOneEffectObject) {
    Start();
    Place("01917", Const::TagEnemy, {-2.0f, -1.0f, -3.2f});
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    Frames(2);
    auto& w = MakeWeapon("TestSlow", {{"type", "WeaponA"},
                                      {"unitCode", "01901"},
                                      {"effectTypeForEnemy", 6},
                                      {"effectValueForEnemy", 0.3},
                                      {"effectTimeForEnemy", 10.0}});
    Arm(w, Const::TagEnemyWeapon, kHere, 0.0f);
    Frames(2);
    ASSERT_EQ(u.effectList.size(), 1u);
    // Renewal keeps the larger value, the lowering types included.
    EXPECT_FLOAT_EQ(u.effectList[0]->getComponent<Effect>()->effectValue, 0.5f);
    u.gameObject().setLocalPosition(kFar);
    Frames(1);
    EXPECT_TRUE(u.effectList.empty());
    EXPECT_FLOAT_EQ(u.attackCycleToDown, 1.0f);
}

TEST_F(EffectTest, AnAreaAwayFromItsHomePlaceGivesThreeQuartersUnrounded) {
    Start();
    Place("02916", Const::TagAlly, {-2.0f, -1.0f, -3.2f});  // a place-02 cleric fighting for place 01
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    Frames(2);
    ASSERT_NE(EffectOf(u, EffectType::LifePointUp), nullptr);
    EXPECT_FLOAT_EQ(EffectOf(u, EffectType::LifePointUp)->effectValue, 15.0f);
    // The home place is read from the profile as it is now: once the player's
    // place is 02 the area is at home and renews at its full value.
    Config::SetPlaceNo(2);
    Frames(1);
    EXPECT_FLOAT_EQ(EffectOf(u, EffectType::LifePointUp)->effectValue, 20.0f);
}

// A renewal keeps the larger of the effect's value and the area's (scaled
// when the area is away from its home place), whichever of them is larger.
TEST_F(EffectTest, AnAreaAwayFromHomeRenewsAnEffectAlreadyHeldToTheLargerValue) {
    struct Case {
        float held, area, expected;
    };
    for (const Case& k : {Case{10.0f, 20.0f, 15.0f}, Case{17.0f, 20.0f, 17.0f}, Case{25.0f, 20.0f, 25.0f},
                          Case{-7.0f, -8.0f, -6.0f}, Case{-5.0f, -8.0f, -5.0f}}) {
        SCOPED_TRACE(k.held);
        Start();
        UnatB& u = Place("01901", Const::TagAlly, kFar);
        u.SetEffect(EffectType::LifePointUp, k.held, 0.0f);
        // A place-02 cleric fighting for place 01: three quarters of its value.
        UnatB& cleric = Place("02916", Const::TagAlly, {-2.0f, -1.0f, -3.2f});
        auto* area = cleric.supports.at(0)->getComponent<WeaponC>();
        ASSERT_NE(area, nullptr);
        area->effectValueForAlly = k.area;
        area->effectTimeForAlly = 4.0f;
        u.gameObject().setLocalPosition(kHere);
        Frames(3);
        Effect* e = EffectOf(u, EffectType::LifePointUp);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->effectValue, k.expected);
        EXPECT_FLOAT_EQ(e->effectTime, 4.0f);
        EXPECT_EQ(u.effectList.size(), 1u);
    }
}

// The plain renewal (an effect already larger than the area's): each
// step takes the area's time and restarts the clock, the value untouched,
// so a smaller area keeps a larger effect alive for as long as it covers
// the unit, and the effect then runs out by the area's time.
TEST_F(EffectTest, ASmallerAreaKeepsALargerEffectAliveByItsOwnTime) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kFar);
    u.SetEffect(EffectType::AttackSpeedDown, 0.8f, 30.0f);  // larger and longer than the area's
    UnatB& ringer = Place("01917", Const::TagEnemy, {-2.0f, -1.0f, -3.2f});
    auto* area = ringer.supports.at(0)->getComponent<WeaponC>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->effectTypeForEnemy, EffectType::AttackSpeedDown);
    area->effectTimeForEnemy = 0.5f;
    u.gameObject().setLocalPosition(kHere);
    Frames(3);
    Effect* e = EffectOf(u, EffectType::AttackSpeedDown);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 3; ++i) {
        const float before = e->beginTime;
        Frames(1);
        EXPECT_GT(e->beginTime, before);
        EXPECT_FLOAT_EQ(e->effectTime, 0.5f);
        EXPECT_FLOAT_EQ(e->effectValue, 0.8f);
    }
    EXPECT_EQ(u.effectList.size(), 1u);
    // The area's carrier stops covering without an end (its area turned to
    // an effect for neither side): no renewal, and half a second later the
    // effect is gone although it was given for 30.
    area->effectTypeForEnemy = EffectType::Null;
    Frames(10);
    EXPECT_NE(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
    Frames(10);
    EXPECT_EQ(EffectOf(u, EffectType::AttackSpeedDown), nullptr);
    EXPECT_FLOAT_EQ(u.attackCycleToDown, 1.0f);
}

// The stays renew the unit's effect of the area's type found by type: after
// effects ahead of it in the list come and go, the one renewed is the one the
// unit holds, never one it gave back.
TEST_F(EffectTest, AnAreaRenewsTheHeldEffectAfterOthersAreAddedAndRemoved) {
    Start();
    UnatB& u = Place("01901", Const::TagAlly, kHere);
    u.SetEffect(EffectType::MoveSpeedDown, 0.5f, 0.0f);
    u.SetEffect(EffectType::WeaponDamagePointUp, 1.5f, 0.0f);
    Place("01916", Const::TagAlly, {-2.0f, -1.0f, -3.2f});  // heals its own side
    Frames(2);
    ASSERT_EQ(u.effectList.size(), 3u);
    Effect* healing = EffectOf(u, EffectType::LifePointUp);
    ASSERT_NE(healing, nullptr);
    Effect* slow = EffectOf(u, EffectType::MoveSpeedDown);
    ASSERT_NE(slow, nullptr);
    u.RemoveEffect(EffectType::MoveSpeedDown);
    u.RemoveEffect(EffectType::WeaponDamagePointUp);
    u.SetEffect(EffectType::AttackSpeedUp, 1.5f, 0.0f);
    float before = healing->beginTime;
    Frames(1);
    EXPECT_GT(healing->beginTime, before);
    ASSERT_EQ(u.effectList.size(), 2u);
    EXPECT_EQ(EffectOf(u, EffectType::LifePointUp), healing);
    // The healing itself given back, alone or with every other: the next
    // stay gives the unit a new one (the one given back is parked, not held).
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        if (all)
            u.RemoveAllEffect();
        else
            u.RemoveEffect(EffectType::LifePointUp);
        ASSERT_EQ(EffectOf(u, EffectType::LifePointUp), nullptr);
        Frames(1);
        Effect* again = EffectOf(u, EffectType::LifePointUp);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(u.effectList.size(), all ? 1u : 2u);
        EXPECT_FLOAT_EQ(again->effectValue, 20.0f);
        const float renewed = again->beginTime;
        Frames(1);
        EXPECT_GT(again->beginTime, renewed);
    }
}

TEST_F(EffectTest, AReleasedUnitLeavesNoEffectBehindAndStartsAfreshWhenReused) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, kHere);
    u.SetEffect(EffectType::MoveSpeedDown, 0.5f, 0.0f);
    u.SetEffect(EffectType::WeaponDamagePointUp, 2.0f, 0.0f);
    u.lifePoint = 0.0f;
    ASSERT_TRUE(FramesUntil([&] { return !u.gameObject().activeSelf(); }, 90));
    EXPECT_FALSE(engine::Tween::isTweening(u.gameObject()));
    for (auto* o : engine_.scene()->objects())
        if (o->getComponent<Effect>()) {
            EXPECT_NE(o->parent(), &u.gameObject()) << o->name();
        }
    UnatB& again = Place("01901", Const::TagEnemy, kHere);
    EXPECT_EQ(&again, &u);
    EXPECT_FLOAT_EQ(again.moveSpeedToDown, 1.0f);
    EXPECT_FLOAT_EQ(again.damageRate, 1.0f);
    EXPECT_FLOAT_EQ(again.lifePoint, 100.0f);
    EXPECT_TRUE(again.effectList.empty());
    EXPECT_EQ(again.destroyEffect, nullptr);
}

TEST_F(EffectTest, AnAreaCarrierKilledByPoisonHidesItsAreaAndGetsItBackInPlaceWhenReused) {
    Start();
    UnatB& ringer = Place("01917", Const::TagEnemy, kHere);
    engine::GameObject* area = ringer.supports.at(0);
    const engine::Vec3 place = area->localPosition();
    ringer.lifePoint = 1.0f;
    ringer.SetEffect(EffectType::LifePointDown, 100.0f, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return DestroyRequested(ringer); }, 30));
    EXPECT_FALSE(area->activeSelf());
    EXPECT_EQ(area->worldPosition(), Const::PoolPosition);
    ASSERT_TRUE(FramesUntil([&] { return !ringer.gameObject().activeSelf(); }, 90));
    UnatB& again = Place("01917", Const::TagEnemy, kHere);
    ASSERT_EQ(&again, &ringer);
    EXPECT_TRUE(area->activeSelf());
    EXPECT_EQ(area->localPosition(), place);
    EXPECT_EQ(area->tag(), "enemyEffect");
}

}  // namespace
