/*
 * Brings weapons into contact with units and bases and checks the cost in life, rounds, effects
 * and warnings. The fixture writes the unit assets; most tests then start a battle, place a
 * target, arm a weapon on its position and run frames so that the contact happens. Results are
 * read back from the target's life, mode and effect list and from the weapon's remaining rounds.
 * The melee test places an attacker instead and lets it swing by itself.
 */
#include "engine/Tween.h"
#include "game/battle/LifePoint.h"
#include "game/combat/CombatFixture.h"

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EffectType;
using Com::Quenby::Ostral::Unit::Effect;
using Com::Quenby::Ostral::Unit::UnatA;

namespace {

class WeaponHitTest : public testsupport::CombatTest {
protected:
    // 01901 is the target and takes half of fire damage; 01902 and 01904 supply the weapon's
    // rounds, three and none.
    WeaponHitTest() {
        WriteInfo("01901", {{"lifePoint", 1000}, {"damageTypeFire", 0.5}});
        CloneUnit("01002", "01901");
        WriteInfo("01902", {{"weaponAttackRound", 3}});
        WriteInfo("01904", {{"weaponAttackRound", 0}});
    }
    // The unit code decides how many rounds the weapon gets; damage type 2 is the one that
    // damageTypeFire applies to.
    Json Fire(const char* code = "01902") { return {{"type", "WeaponA"}, {"unitCode", code}, {"damageType", 2}}; }
};

// Armed with 10 damage, a hit costs 10 * 1.5 * 0.5 = 7.5: a life of 100 falls to 92.5, while a
// life of 5 stops at 0 instead of -2.5 and the unit's destruction is requested. Either way one of
// the three rounds is used.
TEST_F(WeaponHitTest, DamageIsWeaponTimesRateTimesTypeRateAndStopsAtZero) {
    struct Case {
        float life;
        float expected;
        bool dies;
    };
    for (Case c : {Case{100.0f, 92.5f, false}, Case{5.0f, 0.0f, true}}) {
        Start();
        UnatB& u = Place("01901", Const::TagEnemy, {0.0f, -1.0f, -3.2f});
        u.lifePoint = c.life;
        u.damageRate = 1.5f;
        auto& w = MakeWeapon("TestFire", Fire());
        Arm(w, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(u.lifePoint, c.expected) << c.life;
        EXPECT_EQ(DestroyRequested(u), c.dies) << c.life;
        EXPECT_EQ(w.getComponent<Weapon>()->weponAttackRound, 2);
        EXPECT_EQ(u.triggerWeapon, w.getComponent<Weapon>());
    }
}

// The unit's damage rates are read from its asset once per unit code: a
// unit given another code takes that code's rates, and a code without an
// asset hurts at the full rate with its warning at every hit.
TEST_F(WeaponHitTest, TheTypeRateFollowsTheUnitsCodeAndAMissingAssetWarnsAtEveryHit) {
    auto warnings = [this] {
        int n = 0;
        for (const auto& line : engine_.log().captured())
            n += line.text.find("has no parameter asset") != std::string::npos;
        return n;
    };
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, {0.0f, -1.0f, -3.2f});
    // Measures the life one fresh weapon takes in one frame; switching it off afterwards keeps it
    // out of the next measurement.
    auto hit = [&](const char* name) {
        const float before = u.lifePoint;
        auto& w = MakeWeapon(name, Fire());
        Arm(w, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
        Frames(1);
        w.setActive(false);
        return before - u.lifePoint;
    };
    EXPECT_FLOAT_EQ(hit("TestFire1"), 5.0f);  // fire rate 0.5
    u.unitCode = "01902";                     // an asset without a fire rate: 1.0
    EXPECT_FLOAT_EQ(hit("TestFire2"), 10.0f);
    u.unitCode = "01999";  // no asset at all
    const int before = warnings();
    EXPECT_FLOAT_EQ(hit("TestFire3"), 10.0f);
    EXPECT_FLOAT_EQ(hit("TestFire4"), 10.0f);
    EXPECT_EQ(warnings() - before, 2);
    u.unitCode = "01901";
    EXPECT_FLOAT_EQ(hit("TestFire5"), 5.0f);
}

// Both weapons carry 10 damage and lie on the unit, so each is held back by one thing alone: the
// first by its own side's tag, the second by having no rounds.
TEST_F(WeaponHitTest, OwnSideWeaponsAndSpentWeaponsDoNotHurtAUnit) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, {0.0f, -1.0f, -3.2f});
    auto& own = MakeWeapon("TestFire", Fire());
    Arm(own, Const::TagEnemyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
    auto& spent = MakeWeapon("TestSpent", Fire("01904"));
    Arm(spent, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(u.lifePoint, 1000.0f);
}

TEST_F(WeaponHitTest, AUnitInDestroyModeIsNotHit) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, {0.0f, -1.0f, -3.2f});
    // Life is left above zero so that only the mode can keep the hit off.
    u.lifePoint = 50.0f;
    u.animator->setBool(Const::AniParamIsDestroy, true);
    Frames(2);
    ASSERT_EQ(u.nowMode, Const::modeDestroy);
    auto& w = MakeWeapon("TestFire", Fire());
    Arm(w, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(u.lifePoint, 50.0f);
    EXPECT_EQ(w.getComponent<Weapon>()->weponAttackRound, 3);
}

TEST_F(WeaponHitTest, AHitDuringTheDamageClipCostsLifeWithoutRestartingIt) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, {0.0f, -1.0f, -3.2f});
    auto& first = MakeWeapon("TestFire", Fire());
    Arm(first, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
    Frames(3);
    ASSERT_EQ(u.nowMode, Const::modeDamage);
    // A restarted clip would fall back towards zero, so a later time after the second hit shows
    // that it ran on.
    float t = u.animator->currentStateInfo(0).normalizedTime;
    auto& second = MakeWeapon("TestFire2", Fire());
    Arm(second, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 10.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(u.lifePoint, 1000.0f - 10.0f);  // fire rate 0.5: 5 per hit
    EXPECT_EQ(u.nowMode, Const::modeDamage);
    EXPECT_GT(u.animator->currentStateInfo(0).normalizedTime, t);
}

TEST_F(WeaponHitTest, AwayFromHomeWeaponEffectIsFlooredThreeQuarters) {
    Start();
    UnatB& u = Place("01901", Const::TagEnemy, {0.0f, -1.0f, -3.2f});
    WriteInfo("02905", {{"weaponAttackRound", 1}});
    // The two sides get different values so that a mix-up shows: the enemy value gives 10 * 0.75 =
    // 7.5, floored to 7, where the ally value would give 37. The time of 5 is not scaled.
    Json poison = {{"type", "WeaponA"},           {"unitCode", "02905"},       {"effectTypeForEnemy", 2},
                   {"effectValueForEnemy", 10.0}, {"effectTimeForEnemy", 5.0}, {"effectTypeForAlly", 1},
                   {"effectValueForAlly", 50.0}};
    auto& w = MakeWeapon("TestPoison", poison);
    Arm(w, Const::TagAllyWeapon, {0.0f, -1.0f, -3.2f}, 0.0f);
    Frames(1);
    ASSERT_EQ(u.effectList.size(), 1u);
    auto* e = u.effectList[0]->getComponent<Effect>();
    EXPECT_EQ(e->effectType, EffectType::LifePointDown);
    EXPECT_FLOAT_EQ(e->effectValue, 7.0f);
    EXPECT_FLOAT_EQ(e->effectTime, 5.0f);
    EXPECT_EQ(u.effectList[0]->name(), "Effect02");
    EXPECT_EQ(u.effectList[0]->parent(), &u.gameObject());
}

TEST_F(WeaponHitTest, AMeleeSwingHurtsAsManyUnitsAsItsRoundsAndIsReArmedEachAttack) {
    WriteInfo("01903", {{"lifePoint", 500}, {"attackRange", 6}, {"weaponDamagePoint", 10}, {"weaponAttackRound", 2}});
    CloneUnit("01002", "01903");
    Start();
    std::vector<UnatB*> targets;
    // The targets stand 0.01 apart, so the swing can reach all three and the rounds are what
    // limits the hits.
    for (int i = 0; i < 3; ++i) targets.push_back(&Place("01901", Const::TagEnemy, {-0.6f, -1.0f + 0.01f * i, -3.2f}));
    UnatB& knight = Place("01903", Const::TagAlly, {0.0f, -1.0f, -3.2f});
    // Each hit costs 10, so lives of 990, 990 and 1000 count as 2 hits.
    auto hurt = [&] {
        int n = 0;
        for (auto* t : targets) n += static_cast<int>(std::lround((1000.0f - t->lifePoint) / 10.0f));
        return n;
    };
    ASSERT_TRUE(FramesUntil([&] { return hurt() > 0; }, 60));
    // Leaves time for a third hit to show up if the rounds did not stop it.
    Frames(10);
    EXPECT_EQ(hurt(), 2);
    // Two hits on one unit would also make the count 2, so hurt units are counted too.
    int hurtUnits = 0;
    for (auto* t : targets) hurtUnits += t->lifePoint < 1000.0f;
    EXPECT_EQ(hurtUnits, 2);
    EXPECT_EQ(knight.weapon->getComponent<Weapon>()->weponAttackRound, 0);
    // The hits knock the targets back; put them in reach again: the next
    // swing, re-armed with two rounds, hurts two again.
    for (int i = 0; i < 3; ++i) {
        // A knock-back still running could carry the target away from the place set next.
        engine::Tween::stopAll(targets[i]->gameObject());
        targets[i]->gameObject().setLocalPosition({-0.6f, -1.0f + 0.01f * i, -3.2f});
    }
    ASSERT_TRUE(FramesUntil([&] { return hurt() > 2; }, 90));
    Frames(10);
    EXPECT_EQ(hurt(), 4);
    EXPECT_EQ(knight.weapon->getComponent<Weapon>()->weponAttackRound, 0);
    EXPECT_EQ(knight.weapon->getComponent<Weapon>()->weaponDamagePoint, 10.0f);
}

// The weapon has no rounds, yet the base loses the whole 12.5: 5000 becomes 4987.5 and the gauge
// 99.75 percent. The rounds stay at 0 instead of going below.
TEST_F(WeaponHitTest, BasesTakeEveryHitWithoutRoundsOrRates) {
    auto& ctrl = Start();
    auto* boss = ctrl.boss->getComponent<UnatA>();
    Frames(1);
    auto& w = MakeWeapon("TestSpent", Fire("01904"));
    Arm(w, Const::TagAllyWeapon, ctrl.boss->localPosition(), 12.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(boss->lifePoint, 5000.0f - 12.5f);
    EXPECT_EQ(Label("EnemyLPString"), "4987.5");
    auto* gauge = engine_.scene()->findByName("LifePointBoss")->getComponent<Com::Quenby::Ostral::LifePoint>();
    EXPECT_FLOAT_EQ(gauge->nowRatio, (5000.0f - 12.5f) / 5000.0f * 100.0f);
    EXPECT_EQ(w.getComponent<Weapon>()->weponAttackRound, 0);
    EXPECT_FALSE(ctrl.isEpilogue);
}

}  // namespace
