/*
 * Fires arrows and bombs from units that stand still, and checks their flight, their damage and
 * their return to the pool. Each test places units, calls Fire on the thrower's WeaponCtrl and
 * follows the object left in its `weapon`. An arrow heads for a point fixed at firing and ends
 * there or at the first opponent. A bomb flies an arc with its collider off, and hurts only after
 * it has exploded below its launch height.
 */
#include "engine/CircleCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Tween.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/weapon/WeaponB.h"
#include "game/unit/weapon/WeaponCtrl.h"
#include "game/unit/weapon/WeaponD.h"

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::Event::WeaponCtrl;
using Com::Quenby::Ostral::Unit::UnatA;
using Com::Quenby::Ostral::Weapon::WeaponB;
using Com::Quenby::Ostral::Weapon::WeaponD;

namespace {

class RangedWeaponTest : public testsupport::CombatTest {
protected:
    RangedWeaponTest() {
        // Enough life to survive the 45 and 60 point hits, so the damage can be read off exactly.
        WriteInfo("01901", {{"lifePoint", 1000}});
        // Targets whose circle collider sits half a unit up.
        CloneUnit("01002", "01901", [](Json& t) {
            for (auto& c : t["components"])
                if (c["type"] == "CircleCollider2D") c["offset"] = {0.0, 0.5};
        });
        // An archer and a thrower that stand and never attack on their own.
        WriteInfo("01911", {{"weaponDamagePoint", 45}});
        CloneUnit("01004", "01911");
        WriteInfo("01912", {{"weaponDamagePoint", 60}});
        CloneUnit("01005", "01912", [](Json& t) {
            for (auto& c : t["components"])
                if (c["type"] == "WeaponCtrl") c["templateName"] = "TestBomb";
        });
        // The speed of 4 shows up as the launch velocity, and the 3 rounds as the number of units
        // one blast can hurt.
        WriteInfo("01913", {{"weaponMoveSpeed", 4.0}, {"weaponAttackRound", 3}});
        Json bomb = ReadAsset("Prefabs/BombA");
        bomb["name"] = "TestBomb";
        // Relies on the component that holds unitCode being the first in BombA.
        bomb["components"][0]["unitCode"] = "01913";
        WriteJson("Prefabs/TestBomb", bomb);
    }
    // The unit must carry a WeaponCtrl, as the pointer is dereferenced unchecked.
    WeaponCtrl& Launcher(UnatB& u) { return *u.gameObject().getComponent<WeaponCtrl>(); }
};

TEST_F(RangedWeaponTest, AProjectileFliesToWhereItsTargetStoodAndEndsThere) {
    Start();
    UnatB& target = Place("01901", Const::TagEnemy, {-3.0f, -1.0f, -3.2f});
    UnatB& archer = Place("01911", Const::TagAlly, {5.0f, -1.0f, -3.2f});
    Launcher(archer).Fire();
    engine::GameObject* arrow = Launcher(archer).weapon;
    ASSERT_NE(arrow, nullptr);
    auto* b = arrow->getComponent<WeaponB>();
    EXPECT_EQ(arrow->tag(), "allyWeapon");
    EXPECT_EQ(arrow->parent(), &Ctrl().gameObject());
    EXPECT_EQ(b->enemyObject, &target.gameObject());
    // The aim is the collider's centre, not the unit's origin: y is -1.0 + 0.5 = -0.5.
    EXPECT_EQ(b->toPosition, (engine::Vec3{-3.0f, -0.5f, -3.2f}));
    EXPECT_FLOAT_EQ(b->weaponDamagePoint, 45.0f);
    target.gameObject().setLocalPosition({-3.0f, 3.0f, -1.0f});  // walks off the line of flight
    // The flight lasts about two seconds: the arrow is still up after 59 frames and gone by the
    // 61st.
    Frames(2 * 30 - 1);
    EXPECT_TRUE(arrow->activeSelf());
    Frames(2);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_NEAR(arrow->localPosition().x, -3.0f, 1e-3f);
    EXPECT_NEAR(arrow->localPosition().y, -0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(target.lifePoint, 1000.0f);
    // The next shot reuses the released arrow.
    Launcher(archer).Fire();
    EXPECT_EQ(Launcher(archer).weapon, arrow);
    EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(RangedWeaponTest, AProjectilePassesSupportAreasAndEndsAtTheFirstOpponent) {
    WriteInfo("01917", {{"lifePoint", 1000}});
    CloneUnit("01007", "01917", [](Json& t) {
        // A radius of 6 around y 3 reaches well past the arrow's path near y -0.5. An arrow
        // stopped by the area would end around x 0.9, far short of the -2 checked below. The index
        // 1 must be the area's collider.
        for (auto& c : t["children"])
            if (c["name"] == "Area1") c["components"][1]["radius"] = 6.0;
    });
    Start();
    // Farther than the target, but its area covers the line of flight.
    UnatB& ringer = Place("01917", Const::TagEnemy, {-4.0f, 3.0f, 0.8f});
    UnatB& first = Place("01901", Const::TagEnemy, {-3.0f, -1.0f, -3.2f});
    // Only 0.3 behind the first target, so an arrow that went on after its first hit would hurt
    // this one too.
    UnatB& behind = Place("01901", Const::TagEnemy, {-3.3f, -1.0f, -3.2f});
    UnatB& archer = Place("01911", Const::TagAlly, {5.0f, -1.0f, -3.2f});
    Launcher(archer).Fire();
    engine::GameObject* arrow = Launcher(archer).weapon;
    ASSERT_TRUE(FramesUntil([&] { return !arrow->activeSelf(); }, 90));
    EXPECT_LT(arrow->localPosition().x, -2.0f);  // not stopped by the area
    EXPECT_FLOAT_EQ(first.lifePoint, 1000.0f - 45.0f);
    EXPECT_FLOAT_EQ(behind.lifePoint, 1000.0f);
    EXPECT_FLOAT_EQ(ringer.lifePoint, 1000.0f);
}

TEST_F(RangedWeaponTest, AnExplosiveIsThrownAt45DegreesTowardTheOpponent) {
    Start();
    struct Case {
        const char* tag;
        float vx;
    };
    // Allies throw toward negative x and enemies toward positive x.
    for (Case c : {Case{Const::TagAlly, -4.0f}, Case{Const::TagEnemy, 4.0f}}) {
        UnatB& thrower = Place("01912", c.tag, {0.0f, -1.0f, -3.2f});
        Launcher(thrower).Fire();
        engine::GameObject* bomb = Launcher(thrower).weapon;
        auto* body = bomb->getComponent<engine::Rigidbody2D>();
        // The speed of 4 is applied to each axis, which gives the 45 degrees; the speed along the
        // path is about 5.7.
        EXPECT_EQ(body->velocity(), (engine::Vec2{c.vx, 4.0f})) << c.tag;
        EXPECT_FLOAT_EQ(body->gravityScale(), 1.0f);
        // With the collider off, the bomb cannot hit anything on its way.
        EXPECT_FALSE(bomb->getComponent<engine::CircleCollider2D>()->enabled());
        EXPECT_EQ(bomb->getComponent<WeaponD>()->fromPosition, (engine::Vec3{0.0f, -1.0f, -3.2f}));
        // The bomb starts 0.3 ahead of the thrower in the direction of the throw, while
        // fromPosition keeps the thrower's own place.
        float adjustX = c.vx < 0 ? -0.3f : 0.3f;
        EXPECT_NEAR(bomb->localPosition().x, adjustX, 1e-5f) << c.tag;
    }
}

TEST_F(RangedWeaponTest, AnExplosiveExplodesBelowItsLaunchHeightHurtsItsRoundsAndTheBase) {
    auto& ctrl = Start();
    UnatB& thrower = Place("01912", Const::TagAlly, {0.0f, -1.0f, -3.2f});
    Launcher(thrower).Fire();
    engine::GameObject* bomb = Launcher(thrower).weapon;
    auto* d = bomb->getComponent<WeaponD>();
    // Larger than any height in play, so the first sample replaces it.
    float lowest = 1e9f;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Sampled once a frame and only before the explosion: the bomb must explode in the
            // very frame in which it first stands below -1.
            if (!d->isExplosion) lowest = std::min(lowest, bomb->localPosition().y);
            return d->isExplosion;
        },
        60));
    EXPECT_GE(lowest, -1.0f);  // it never stood below its launch height before exploding
    EXPECT_LT(bomb->localPosition().y, -1.0f);
    EXPECT_TRUE(bomb->getComponent<engine::CircleCollider2D>()->enabled());
    EXPECT_EQ(bomb->getComponent<engine::Rigidbody2D>()->velocity(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(engine::Tween::isTweening(ctrl.gameObject()));  // the field shakes
    // Five opponents and the boss within the blast.
    engine::Vec3 at = bomb->localPosition();
    std::vector<UnatB*> targets;
    // Placed after the explosion, at most 0.4 from its centre, so all five are in reach and only
    // the round count limits who is hurt.
    for (int i = 0; i < 5; ++i) targets.push_back(&Place("01901", Const::TagEnemy, at + engine::Vec3{0.1f * i, 0, 0}));
    ctrl.boss->setLocalPosition(at);
    auto* boss = ctrl.boss->getComponent<UnatA>();
    float bossLife = boss->lifePoint;
    // One frame lets the physics step report the new contacts.
    Frames(1);
    int hurt = 0;
    // Each comparison adds 1 for a hurt unit and 0 for an unhurt one.
    for (auto* t : targets) hurt += t->lifePoint < 1000.0f;
    EXPECT_EQ(hurt, 3);
    // The base takes the thrower's full 60 in addition to the three units, so it does not use up
    // one of their rounds.
    EXPECT_FLOAT_EQ(boss->lifePoint, bossLife - 60.0f);
    // Released at the hidden place once its particles have played out.
    auto* particles = bomb->getComponentInChildren<engine::ParticleSystem>(true);
    EXPECT_TRUE(bomb->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return !bomb->activeSelf(); }, 60));
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(bomb->localPosition(), (engine::Vec3{100.0f, 100.0f, 0.0f}));
}

}  // namespace
