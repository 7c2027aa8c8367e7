/*
 * Checks that a hit effect taken from the pool gives itself back once its particles are gone,
 * without the taker releasing it. One test times a prefab written for the purpose, the other runs
 * the shipped effects. Being inactive is the sign of release.
 */
#include "engine/ParticleSystem.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/effect/HitEffect.h"

namespace {

class HitEffectTest : public testsupport::CombatTest {
protected:
    // Seconds from handing `name` out until it has released itself (-1: not within 3 s).
    double SecondsUntilReleased(engine::GameObject*& out, const char* name) {
        // Set before the wait, so the caller has the object even when -1 is returned.
        out = Pool().getNewObject(name);
        const double from = engine_.time().time();
        // A result of -1 also fails the callers' lower bound of 0.6.
        if (!FramesUntil([&] { return !out->activeSelf(); }, 90)) return -1.0;
        return engine_.time().time() - from;
    }
};

TEST_F(HitEffectTest, ReleasedWhenItsParticlesAreGoneAndHandedOutAgain) {
    Start();
    WriteJson("Prefabs/hitTest",
              {{"name", "hitTest"},
               {"components", {{{"type", "HitEffect"}}}},
               {"children",
                {{{"name", "sparks"},
                  {"components",
                   {{{"type", "ParticleSystem"}, {"duration", 0.05}, {"burstCount", 4}, {"lifetime", 0.6}}}}}}}});
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    const double once = SecondsUntilReleased(first, "hitTest");
    EXPECT_GE(once, 0.6);
    // Three frames of slack at 30 per second, so release is due between 0.6 and 0.7 seconds.
    EXPECT_LE(once, 0.6 + 3.0 / 30.0);
    const double twice = SecondsUntilReleased(second, "hitTest");
    EXPECT_EQ(second, first) << "the released effect is handed out again";
    EXPECT_GE(twice, 0.6);
    EXPECT_LE(twice, 0.6 + 3.0 / 30.0);
}

TEST_F(HitEffectTest, ShippedHitEffectsPlayAndReleaseThemselves) {
    Start();
    for (const char* name : {"hitA", "hitB", "hitC"}) {
        engine::GameObject* hit = Pool().getNewObject(name);
        ASSERT_NE(hit->getComponent<HitEffect>(), nullptr) << name;
        // Gives the particle system time to emit before its particles are counted.
        Frames(2);
        auto* particles = hit->getComponentInChildren<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << name;
        EXPECT_GT(particles->particleCount(), 0u) << name;
        EXPECT_TRUE(FramesUntil([&] { return !hit->activeSelf(); }, 30)) << name << " is released within a second";
    }
}

}  // namespace
