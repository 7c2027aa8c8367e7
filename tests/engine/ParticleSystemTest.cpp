#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/ParticleSimulator.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleView;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    ParticleSystem& emitter(GameObject& o, int burst, float lifetime) {
        auto& p = o.addComponent<ParticleSystem>();
        p.settings().burstCount = burst;
        p.settings().lifetime = lifetime;
        p.settings().duration = 0.1f;
        return p;
    }
    void step(float dt = 0.1f) { scene().system<engine::ParticleSimulator>().simulate(dt); }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemStops) {
    GameObject& o = scene().createObject("fx");
    auto& p = emitter(o, 12, 0.55f);
    EXPECT_TRUE(p.isPlaying());  // plays on awake
    step();
    EXPECT_EQ(p.particleCount(), 12u);
    EXPECT_FALSE(p.isEmitting());  // one 0.1 s cycle, no loop
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(p.particleCount(), 12u);  // aged 0.4 s
    EXPECT_TRUE(p.isAlive());
    step();
    step();
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isAlive());
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, EmittingNeverMovesTheGamesRandomNumbers) {
    engine::Random untouched(engine_.random().seed());
    GameObject& o = scene().createObject("fx");
    auto& p = emitter(o, 50, 1.0f);
    p.settings().spread = 360.0f;
    step();
    ASSERT_EQ(p.particleCount(), 50u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(engine_.random().next(), untouched.next());
}

// Particles for looks only leave their motion out while nothing draws the
// scene (this engine is headless), but live and die exactly as the others:
// two systems side by side, one of each mode, count the same every step.
TEST_F(ParticleSystemTest, CulledMotionKeepsTheLifeOfTheParticles) {
    GameObject& o = scene().createObject("fx");
    auto& moving = emitter(o, 6, 0.35f);
    auto& culled = emitter(scene().createObject("fx2"), 6, 0.35f);
    for (auto* p : {&moving, &culled}) {
        p->settings().rate = 30.0f;
        p->settings().duration = 0.5f;
        p->settings().startSpeed = 3.0f;
    }
    culled.settings().cullingMode = engine::ParticleCullingMode::CullMotion;
    for (int i = 0; i < 12; ++i) {
        step(0.05f);
        ASSERT_EQ(culled.particleCount(), moving.particleCount()) << "step " << i;
        ASSERT_EQ(culled.isAlive(), moving.isAlive()) << "step " << i;
        ASSERT_EQ(culled.isPlaying(), moving.isPlaying()) << "step " << i;
    }
    std::vector<ParticleView> views;
    moving.liveParticles(views);
    ASSERT_FALSE(views.empty());
    EXPECT_TRUE(std::any_of(views.begin(), views.end(),
                            [](const ParticleView& v) { return v.position.x != 0.0f || v.position.y != 0.0f; }));
    views.clear();
    culled.liveParticles(views);
    ASSERT_FALSE(views.empty());
    for (const auto& v : views) EXPECT_EQ(v.position, (engine::Vec3{}));  // never moved
    for (int i = 0; i < 10; ++i) step(0.05f);
    EXPECT_FALSE(moving.isAlive());
    EXPECT_FALSE(culled.isAlive());
}

// A culled system of a headless scene played from empty follows the course
// worked out for its settings instead of being stepped. Side by side with the
// same system always simulated, every answer must be the same at every step:
// counts and flags while on the course, ages (sizes) and the cycle time when
// read now and then (which takes it off), across a change of step length,
// plays, stops and a settings change midway.
TEST_F(ParticleSystemTest, ASystemOnItsCourseAnswersAsOneSteppedEveryFrame) {
    struct Case {
        int burst;
        float rate, lifetime, duration;
        bool loop;
        int maxParticles;
    };
    const Case cases[] = {
        {12, 0.0f, 0.35f, 0.05f, false, 12},  // a hit's sparks
        {1, 14.0f, 0.42f, 0.55f, false, 7},   // motes that run out of room
        {0, 6.0f, 0.8f, 1.0f, true, 8},       // a looping aura
        {3, 2.5f, 2.0f, 0.7f, false, 1000},
    };
    for (const Case& c : cases) {
        auto& moving = emitter(scene().createObject("fx"), c.burst, c.lifetime);
        auto& culled = emitter(scene().createObject("fx2"), c.burst, c.lifetime);
        for (auto* p : {&moving, &culled}) {
            p->settings().rate = c.rate;
            p->settings().duration = c.duration;
            p->settings().loop = c.loop;
            p->settings().maxParticles = c.maxParticles;
            p->settings().startSize = 1.0f;
            p->settings().endSize = 0.0f;
        }
        culled.settings().cullingMode = engine::ParticleCullingMode::CullMotion;
        for (int i = 0; i < 150; ++i) {
            const float dt = i >= 60 && i < 80 ? 0.05f : 1.0f / 30.0f;
            if (i == 100)
                for (auto* p : {&moving, &culled}) p->settings().rate += 3.0f;
            for (auto* p : {&moving, &culled}) {
                if (i == 50 || i == 70 || i == 100 || i == 120 || i == 135) p->play();
                if (i == 90) p->stop();
                if (i == 128) p->stop(true);
            }
            step(dt);
            ASSERT_EQ(culled.particleCount(), moving.particleCount()) << "step " << i;
            ASSERT_EQ(culled.isAlive(), moving.isAlive()) << "step " << i;
            ASSERT_EQ(culled.isEmitting(), moving.isEmitting()) << "step " << i;
            ASSERT_EQ(culled.isPlaying(), moving.isPlaying()) << "step " << i;
            if (i % 11 != 5) continue;
            ASSERT_EQ(culled.cycleTime(), moving.cycleTime()) << "step " << i;
            std::vector<ParticleView> a, b;
            moving.liveParticles(a);
            culled.liveParticles(b);
            ASSERT_EQ(a.size(), b.size()) << "step " << i;
            for (std::size_t k = 0; k < a.size(); ++k) ASSERT_EQ(a[k].size, b[k].size) << "step " << i;
        }
    }
}

std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// A looping culled system follows its course too, for ever: past the steps
// the course keeps, after a stop that clears it (whose clock is worked out
// only when asked) and through everything else that can be done to it.
// Beside its always-stepped twin, every answer is the same bit for bit,
// asked at random times over runs longer than the course keeps.
TEST_F(ParticleSystemTest, ALoopOnItsCourseAnswersAsOneSteppedAtAnyTime) {
    struct Case {
        int burst;
        float rate, lifetime, duration;
        int maxParticles;
    };
    const Case cases[] = {
        {0, 6.0f, 0.8f, 1.0f, 8},   // a status effect's aura
        {3, 20.0f, 0.5f, 0.3f, 5},  // bursts and a rate that run out of room
        {2, 2.5f, 2.0f, 0.7f, 1000},
        {1, 0.0f, 0.1f, 0.02f, 10},  // cycles shorter than a step
    };
    enum Op { Count, Time, Views, StopClear, Stop, Play, Write, Switch, OtherStep, kOps };
    const float frame = 1.0f / 30.0f;  // the engine's step, which courses are worked out for
    std::mt19937 pick(1234);
    for (const Case& c : cases) {
        for (int run = 0; run < 3; ++run) {
            GameObject& movingObject = scene().createObject("fx");
            GameObject& culledObject = scene().createObject("fx2");
            auto& moving = emitter(movingObject, c.burst, c.lifetime);
            auto& culled = emitter(culledObject, c.burst, c.lifetime);
            for (auto* p : {&moving, &culled}) {
                p->settings().rate = c.rate;
                p->settings().duration = c.duration;
                p->settings().loop = true;
                p->settings().maxParticles = c.maxParticles;
                p->settings().startSize = 1.0f;
                p->settings().endSize = 0.0f;
                p->settings().endColor = engine::Color{0.0f, 0.5f, 1.0f, 0.0f};
                p->settings().cullingMode = engine::ParticleCullingMode::CullMotion;
            }
            moving.settings().cullingMode = engine::ParticleCullingMode::AlwaysSimulate;
            // Both start afresh together, from empty (so the culled one may follow a course).
            for (auto* p : {&moving, &culled}) p->stop(true);
            step(frame);
            for (auto* p : {&moving, &culled}) p->play();
            // Long quiet stretches, as in a battle, now and then an op.
            std::uniform_int_distribution<int> quiet(0, run == 0 ? 1500 : 200);
            std::uniform_int_distribution<int> anyOp(0, kOps - 1);
            int next = quiet(pick);
            for (int i = 0; i < 3000; ++i) {
                float dt = frame;
                if (i == next) {
                    next = i + 1 + quiet(pick);
                    const Op op = static_cast<Op>(anyOp(pick));
                    SCOPED_TRACE(::testing::Message() << "step " << i << " op " << op);
                    switch (op) {
                        case Count:
                            ASSERT_EQ(culled.particleCount(), moving.particleCount());
                            break;
                        case Time:
                            ASSERT_EQ(bitsOf(culled.cycleTime()), bitsOf(moving.cycleTime()));
                            break;
                        case Views: {
                            std::vector<ParticleView> a, b;
                            moving.liveParticles(a);
                            culled.liveParticles(b);
                            ASSERT_EQ(a.size(), b.size());
                            for (std::size_t k = 0; k < a.size(); ++k) {
                                ASSERT_EQ(bitsOf(a[k].size), bitsOf(b[k].size));
                                ASSERT_EQ(bitsOf(a[k].color.b), bitsOf(b[k].color.b));
                                ASSERT_EQ(bitsOf(a[k].color.a), bitsOf(b[k].color.a));
                            }
                            break;
                        }
                        case StopClear:
                            for (auto* p : {&moving, &culled}) p->stop(true);
                            if (pick() % 2) {
                                ASSERT_EQ(bitsOf(culled.cycleTime()), bitsOf(moving.cycleTime()));
                            }
                            break;
                        case Stop:
                            for (auto* p : {&moving, &culled}) p->stop();
                            break;
                        case Play:
                            for (auto* p : {&moving, &culled}) p->play();
                            break;
                        case Write:
                            for (auto* p : {&moving, &culled}) p->settings().lifetime += 0.05f;
                            break;
                        case Switch:
                            for (auto* o : {&movingObject, &culledObject}) o->setActive(!o->activeSelf());
                            break;
                        case OtherStep:
                            dt = 0.05f;
                            break;
                        case kOps:
                            break;
                    }
                }
                step(dt);
                // Free on the course: asked every step.
                ASSERT_EQ(culled.isEmitting(), moving.isEmitting()) << "step " << i;
                ASSERT_EQ(culled.isPlaying(), moving.isPlaying()) << "step " << i;
                ASSERT_EQ(culled.isAlive(), moving.isAlive()) << "step " << i;
                if (i < 1000) {
                    ASSERT_EQ(culled.particleCount(), moving.particleCount()) << "step " << i;
                }
            }
            ASSERT_EQ(culled.particleCount(), moving.particleCount());
            ASSERT_EQ(bitsOf(culled.cycleTime()), bitsOf(moving.cycleTime()));
        }
    }
}

// Past the steps its course keeps, a looping culled system asked once, late,
// answers as its stepped twin: several that follow the same course, each
// asked at another random step.
TEST_F(ParticleSystemTest, ALoopPastItsKeptStepsIsStillExactWhenFirstAsked) {
    struct Case {
        int burst;
        float rate, lifetime, duration;
        int maxParticles;
    };
    const Case cases[] = {{0, 6.0f, 0.8f, 1.0f, 8}, {3, 20.0f, 0.5f, 0.3f, 5}, {2, 2.5f, 2.0f, 0.7f, 1000}};
    std::mt19937 pick(99);
    for (const Case& c : cases) {
        std::vector<ParticleSystem*> all;
        for (int k = 0; k < 10; ++k) {
            auto& p = emitter(scene().createObject("fx"), c.burst, c.lifetime);
            p.settings().rate = c.rate;
            p.settings().duration = c.duration;
            p.settings().loop = true;
            p.settings().maxParticles = c.maxParticles;
            p.settings().endSize = 0.0f;
            p.settings().cullingMode = engine::ParticleCullingMode::CullMotion;
            p.stop(true);
            all.push_back(&p);
        }
        ParticleSystem& moving = *all[0];
        moving.settings().cullingMode = engine::ParticleCullingMode::AlwaysSimulate;
        step(1.0f / 30.0f);
        for (auto* p : all) p->play();
        std::vector<int> askAt;
        std::uniform_int_distribution<int> late(1030, 2600);
        for (std::size_t k = 1; k < all.size(); ++k) askAt.push_back(late(pick));
        for (int i = 0; i < 2600; ++i) {
            step(1.0f / 30.0f);
            for (std::size_t k = 1; k < all.size(); ++k) {
                if (askAt[k - 1] != i) continue;
                ParticleSystem& culled = *all[k];
                SCOPED_TRACE(::testing::Message() << "step " << i << " system " << k);
                switch (k % 3) {
                    case 0:
                        ASSERT_EQ(culled.particleCount(), moving.particleCount());
                        break;
                    case 1:
                        ASSERT_EQ(bitsOf(culled.cycleTime()), bitsOf(moving.cycleTime()));
                        break;
                    default: {
                        std::vector<ParticleView> a, b;
                        moving.liveParticles(a);
                        culled.liveParticles(b);
                        ASSERT_EQ(a.size(), b.size());
                        for (std::size_t v = 0; v < a.size(); ++v) ASSERT_EQ(bitsOf(a[v].size), bitsOf(b[v].size));
                    }
                }
            }
        }
        // Stepped since they were asked, and still the same.
        for (auto* p : all) {
            ASSERT_EQ(p->particleCount(), moving.particleCount());
            ASSERT_EQ(bitsOf(p->cycleTime()), bitsOf(moving.cycleTime()));
        }
    }
}

// Played again, a system looks up its course afresh after its settings were
// written (the one it followed before no longer fits them), not otherwise.
TEST_F(ParticleSystemTest, PlayingAgainAfterASettingsWriteFollowsTheNewSettings) {
    auto& moving = emitter(scene().createObject("fx"), 2, 0.3f);
    auto& culled = emitter(scene().createObject("fx2"), 2, 0.3f);
    culled.settings().cullingMode = engine::ParticleCullingMode::CullMotion;
    const float frame = 1.0f / 30.0f;
    auto playBoth = [&] {
        for (auto* p : {&moving, &culled}) p->stop(true);
        step(frame);  // both out of the steps: played from empty
        for (auto* p : {&moving, &culled}) p->play();
    };
    auto compare = [&](const char* what) {
        for (int i = 0; i < 40; ++i) {
            step(frame);
            ASSERT_EQ(culled.particleCount(), moving.particleCount()) << what << " step " << i;
            ASSERT_EQ(culled.isPlaying(), moving.isPlaying()) << what << " step " << i;
        }
    };
    playBoth();
    compare("first");
    playBoth();
    compare("again, unchanged");
    for (auto* p : {&moving, &culled}) p->settings().lifetime = 0.9f;
    playBoth();
    compare("a longer life");
    for (auto* p : {&moving, &culled}) {
        p->settings().burstCount = 5;
        p->settings().maxParticles = 3;
    }
    playBoth();
    compare("less room");
}

// The reference settings() gives may be kept within a frame: a write through
// it after play() (here after a cleared stop, off the course) is seen by the
// next play() as by a stepped twin's.
TEST_F(ParticleSystemTest, AWriteThroughAReferenceKeptWithinTheFrameIsSeenByTheNextPlay) {
    auto& moving = emitter(scene().createObject("fx"), 2, 0.3f);
    auto& culled = emitter(scene().createObject("fx2"), 2, 0.3f);
    culled.settings().cullingMode = engine::ParticleCullingMode::CullMotion;
    const float frame = 1.0f / 30.0f;
    for (auto* p : {&moving, &culled}) p->stop(true);
    step(frame);
    for (auto* p : {&moving, &culled}) {
        ParticleSystem::Settings& kept = p->settings();
        p->play();  // culled: on its course
        p->stop(true);
        kept.lifetime = 0.9f;
        kept.burstCount = 4;
    }
    step(frame);
    for (auto* p : {&moving, &culled}) p->play();
    for (int i = 0; i < 40; ++i) {
        step(frame);
        ASSERT_EQ(culled.particleCount(), moving.particleCount()) << "step " << i;
        ASSERT_EQ(culled.isPlaying(), moving.isPlaying()) << "step " << i;
    }
}

// The clock a cleared stop leaves pending is the one stepping reaches, also
// for a system whose emission ended before the stop, and whatever is
// changed afterwards before it is read.
TEST_F(ParticleSystemTest, AClearedStopOffTheCourseKeepsTheClockSteppingReaches) {
    for (const bool loop : {true, false}) {
        for (const int stopAt : {0, 1, 7, 40, 1500}) {
            auto& moving = emitter(scene().createObject("fx"), 1, 0.3f);
            auto& culled = emitter(scene().createObject("fx2"), 1, 0.3f);
            for (auto* p : {&moving, &culled}) {
                p->settings().rate = 7.0f;
                p->settings().duration = 0.45f;
                p->settings().loop = loop;
                p->stop(true);
            }
            culled.settings().cullingMode = engine::ParticleCullingMode::CullMotion;
            step(1.0f / 30.0f);
            for (auto* p : {&moving, &culled}) p->play();
            for (int i = 0; i < stopAt; ++i) step(1.0f / 30.0f);
            for (auto* p : {&moving, &culled}) p->stop(true);
            step(1.0f / 30.0f);
            for (auto* p : {&moving, &culled}) {
                p->stop();
                p->clear();
            }
            EXPECT_FALSE(culled.isPlaying());
            EXPECT_EQ(culled.particleCount(), 0u);
            // A write waits for the clock: it is worked out with the settings it ran with.
            for (auto* p : {&moving, &culled}) p->settings().duration = 0.2f;
            EXPECT_EQ(bitsOf(culled.cycleTime()), bitsOf(moving.cycleTime())) << loop << " " << stopAt;
            if (stopAt > 0) {
                EXPECT_GT(culled.cycleTime(), 0.0f) << loop << " " << stopAt;
            }
        }
    }
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationAndLoopRepeats) {
    GameObject& o = scene().createObject("fx");
    auto& p = emitter(o, 0, 100.0f);
    p.settings().rate = 10.0f;
    p.settings().duration = 1.0f;
    p.settings().loop = true;
    for (int i = 0; i < 30; ++i) step(0.1f);  // three cycles
    EXPECT_NEAR(static_cast<int>(p.particleCount()), 30, 1);
    EXPECT_TRUE(p.isEmitting());
    p.stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isAlive());
    p.stop(true);
    EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleSystemTest, IsAliveWithChildrenWhileAnyChildHasParticles) {
    GameObject& root = scene().createObject("root");
    auto& parent = emitter(root, 1, 0.15f);
    GameObject& mid = scene().createObject("mid", &root);  // no system of its own
    GameObject& leaf = scene().createObject("leaf", &mid);
    auto& child = emitter(leaf, 1, 0.55f);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(parent.particleCount(), 0u);
    EXPECT_GT(child.particleCount(), 0u);
    EXPECT_FALSE(parent.isAlive(false));
    EXPECT_TRUE(parent.isAlive(true));
    EXPECT_TRUE(parent.isAlive());
    for (int i = 0; i < 5; ++i) step();
    EXPECT_FALSE(parent.isAlive(true));
}

TEST_F(ParticleSystemTest, NotPlayingOnAwakeWaitsForPlay) {
    GameObject& o = scene().createObject("fx");
    o.setActive(false);
    auto& p = emitter(o, 5, 1.0f);
    p.settings().playOnAwake = false;
    o.setActive(true);
    step();
    EXPECT_FALSE(p.isAlive());
    p.play();
    step();
    EXPECT_EQ(p.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, SwitchingOffClearsAndSwitchingOnReplays) {
    GameObject& o = scene().createObject("fx");
    auto& p = emitter(o, 5, 10.0f);
    step();
    o.setActive(false);
    EXPECT_FALSE(p.isAlive());
    step();  // not simulated while off
    o.setActive(true);
    step();
    EXPECT_EQ(p.particleCount(), 5u);
}

TEST_F(ParticleSystemTest, AnIdleSystemPlaysAgainInItsPlaceAmongTheOthers) {
    // `a` rests (stopped, out of the steps) while `b`, made after it, starts;
    // played again, `a` is stepped again and still before `b`, so it takes
    // the first numbers of the looks' random source.
    GameObject& o = scene().createObject("fx");
    auto& a = emitter(o, 1, 10.0f);
    a.stop(true);
    step();
    step();
    EXPECT_FALSE(a.isPlaying());
    auto& b = emitter(o, 1, 10.0f);
    a.play();
    engine::Random expected = engine_.looksRandom();
    step();  // both born at the emitter
    EXPECT_EQ(a.particleCount(), 1u);
    EXPECT_EQ(b.particleCount(), 1u);
    step();  // each 0.1 s out at 2 units/s
    for (ParticleSystem* p : {&a, &b}) {
        const float angle = (90.0f + expected.range(-180.0f, 180.0f)) * engine::kDegToRad;
        std::vector<ParticleView> views;
        p->liveParticles(views);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_NEAR(views[0].position.x, std::cos(angle) * 0.2f, 1e-5f);
        EXPECT_NEAR(views[0].position.y, std::sin(angle) * 0.2f, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, SizeColourAndPositionFollowTheLifeAndTheEmitter) {
    GameObject& o = scene().createObject("fx");
    o.setLocalPosition({5, 1, -2});
    o.setLocalScale({2, 2, 1});
    auto& p = emitter(o, 1, 1.0f);
    p.settings().startSpeed = 1.0f;
    p.settings().direction = 0.0f;
    p.settings().spread = 0.0f;
    p.settings().startSize = 1.0f;
    p.settings().endSize = 0.0f;
    p.settings().startColor = {1, 0, 0, 1};
    p.settings().endColor = {0, 0, 1, 0};
    step(0.1f);                              // born
    for (int i = 0; i < 5; ++i) step(0.1f);  // half its life, 0.5 units out (local)
    std::vector<ParticleView> views;
    p.liveParticles(views);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(views[0].position.x, 5 + 2 * 0.5f, 1e-4f);  // local space: scaled by the emitter
    EXPECT_NEAR(views[0].position.y, 1, 1e-4f);
    EXPECT_NEAR(views[0].position.z, -2, 1e-4f);
    EXPECT_NEAR(views[0].size, 2 * 0.5f, 1e-4f);
    EXPECT_NEAR(views[0].color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(views[0].color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(views[0].color.a, 0.5f, 1e-4f);
    o.setLocalPosition({0, 0, 0});  // local particles follow their emitter
    views.clear();
    p.liveParticles(views);
    EXPECT_NEAR(views[0].position.x, 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, PositionsAreTheStepByStepMotionHoweverRarelyTheyAreRead) {
    // Each particle, stepped one frame at a time: age, velocity by gravity,
    // position by velocity. Positions are read at uneven moments (and once
    // after a long quiet spell), gravity changes midway and lifetimes differ,
    // so particles die out of emission order; every number must be exactly
    // the step-by-step one.
    GameObject& o = scene().createObject("fx");
    auto& p = emitter(o, 2, 3.0f);
    p.settings().loop = true;
    p.settings().spread = 0.0f;
    p.settings().startSpeed = 1.5f;
    p.settings().startSize = 1.0f;
    p.settings().endSize = 0.25f;
    p.settings().gravity = {0.25f, -3.0f};
    struct Ref {
        float x, y, vx, vy, age, life;
    };
    std::vector<Ref> ref;
    const float dts[] = {0.1f, 1.0f / 30.0f, 0.05f};
    const int readAt[] = {1, 2, 3, 7, 8, 60, 61, 75, 120};
    int nextRead = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        const float dt = dts[frame % 3];
        if (frame == 40) p.settings().gravity = {-1.0f, 2.0f};
        // Alternate short and long lives; the direction turns each frame.
        p.settings().lifetime = frame % 2 ? 0.3f : 2.5f;
        p.settings().direction = static_cast<float>(frame * 17 % 360);
        const engine::Vec2 fall = p.settings().gravity * dt;
        std::vector<Ref> next;
        for (Ref r : ref) {
            r.age += dt;
            r.vx += fall.x;
            r.vy += fall.y;
            r.x += r.vx * dt;
            r.y += r.vy * dt;
            if (r.age < r.life) next.push_back(r);
        }
        step(dt);
        // What was born this step sits at the emitter, unmoved.
        ASSERT_GE(p.particleCount(), next.size());
        const std::size_t born = p.particleCount() - next.size();
        ASSERT_TRUE(born == 0 || born == 2) << "frame " << frame;
        for (std::size_t i = 0; i < born; ++i) {
            const float angle = p.settings().direction * engine::kDegToRad;
            const engine::Vec2 v = engine::Vec2{std::cos(angle), std::sin(angle)} * p.settings().startSpeed;
            next.push_back({0, 0, v.x, v.y, 0, p.settings().lifetime});
        }
        ref = std::move(next);
        if (nextRead < static_cast<int>(std::size(readAt)) && readAt[nextRead] == frame) {
            ++nextRead;
            std::vector<ParticleView> views;
            p.liveParticles(views);
            ASSERT_EQ(views.size(), ref.size()) << "frame " << frame;
            for (std::size_t i = 0; i < ref.size(); ++i) {
                EXPECT_EQ(views[i].position.x, ref[i].x) << "frame " << frame << " particle " << i;
                EXPECT_EQ(views[i].position.y, ref[i].y) << "frame " << frame << " particle " << i;
                const float t = std::clamp(ref[i].age / ref[i].life, 0.0f, 1.0f);
                EXPECT_EQ(views[i].size, engine::lerp(1.0f, 0.25f, t)) << "frame " << frame << " particle " << i;
            }
        }
    }
    EXPECT_EQ(nextRead, static_cast<int>(std::size(readAt)));
}

// Particles born while motion is culled stay where they were born, at rest;
// once motion is back they fall like the others. Modes switch back and
// forth with positions read in between: every number must be the one of a
// particle stepped one frame at a time.
TEST_F(ParticleSystemTest, ParticlesBornCulledMoveFromRestOnceMotionIsBack) {
    GameObject& o = scene().createObject("fx");
    auto& p = emitter(o, 1, 10.0f);
    p.settings().loop = true;
    p.settings().spread = 0.0f;
    p.settings().direction = 0.0f;
    p.settings().startSpeed = 1.0f;
    p.settings().gravity = {0.5f, -2.0f};
    struct Ref {
        float x = 0, y = 0, vx = 0, vy = 0;
    };
    std::vector<Ref> ref;
    const bool culledAt[] = {false, false, true, true, false, true, false, false, true, false};
    const float dt = 0.1f;  // one cycle a step: one particle born in each
    for (std::size_t frame = 0; frame < std::size(culledAt); ++frame) {
        const bool culled = culledAt[frame];
        p.settings().cullingMode =
            culled ? engine::ParticleCullingMode::CullMotion : engine::ParticleCullingMode::AlwaysSimulate;
        if (!culled)
            for (Ref& r : ref) {
                r.vx += p.settings().gravity.x * dt;
                r.vy += p.settings().gravity.y * dt;
                r.x += r.vx * dt;
                r.y += r.vy * dt;
            }
        step(dt);
        ref.push_back(culled ? Ref{} : Ref{0, 0, 1.0f, 0.0f});
        ASSERT_EQ(p.particleCount(), ref.size());
        if (frame % 3 != 2) continue;  // read now and then
        std::vector<ParticleView> views;
        p.liveParticles(views);
        ASSERT_EQ(views.size(), ref.size());
        for (std::size_t i = 0; i < ref.size(); ++i) {
            EXPECT_EQ(views[i].position.x, ref[i].x) << "frame " << frame << " particle " << i;
            EXPECT_EQ(views[i].position.y, ref[i].y) << "frame " << frame << " particle " << i;
        }
    }
    std::vector<ParticleView> views;
    p.liveParticles(views);
    ASSERT_EQ(views.size(), ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i) EXPECT_EQ(views[i].position.x, ref[i].x) << "particle " << i;
    EXPECT_NE(views[2].position.y, 0.0f);  // born culled, fallen since
}

std::vector<ParticleView> runWithSeed(std::uint64_t seed) {
    engine::EngineOptions options;
    options.logToStderr = false;
    options.seed = seed;
    engine::Engine e(std::move(options));
    e.scenes().registerScene("P", [](engine::Scene& s) {
        auto& p = s.createObject("fx").addComponent<ParticleSystem>();
        p.settings().burstCount = 20;
        p.settings().spread = 180.0f;
    });
    e.scenes().loadNow("P");
    for (int i = 0; i < 10; ++i) e.runFrame();
    std::vector<ParticleView> out;
    e.scene()->findByName("fx")->getComponent<ParticleSystem>()->liveParticles(out);
    return out;
}

TEST(ParticleDeterminism, SameSeedSameParticles) {
    auto a = runWithSeed(7), b = runWithSeed(7), c = runWithSeed(8);
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(b.size(), a.size());
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        differs = differs || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
