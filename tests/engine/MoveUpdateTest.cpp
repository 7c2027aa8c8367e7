#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {

using engine::Space;
using engine::Tween;
using engine::Vec3;

constexpr float kDt = 1.0f / 30.0f;

// Runs a callback from update(), as a walking unit does.
struct Walker : engine::Component {
    std::function<void()> step;
    void update() override {
        if (step) step();
    }
};

struct ConvergeCase {
    float smoothTime;
    float tolerance;
};

class MoveUpdateConverges : public ::testing::TestWithParam<ConvergeCase> {};

// Each step keeps e^(-dt/T) of the distance, so after k steps d0 e^(-k dt/T)
// is left: any tolerance is reached, within that many steps, never passing
// the aim.
TEST_P(MoveUpdateConverges, ComesWithinAnyToleranceOfTheAim) {
    const auto [smoothTime, tolerance] = GetParam();
    const Vec3 aim{11.5f, -1.5f, -3.0f};
    Vec3 p{17.5f, 0.5f, -3.0f};
    const float d0 = (aim - p).length();
    const int bound = static_cast<int>(std::ceil(smoothTime / kDt * std::log(d0 / tolerance))) + 1;
    int steps = 0;
    float last = d0;
    while ((aim - p).length() >= tolerance && steps <= bound) {
        p = Tween::moveUpdateStep(p, aim, smoothTime, kDt);
        const float d = (aim - p).length();
        ASSERT_LT(d, last);  // always closer: no overshoot
        last = d;
        ++steps;
    }
    EXPECT_LE(steps, bound);
    EXPECT_LT((aim - p).length(), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, MoveUpdateConverges,
                         ::testing::Values(ConvergeCase{0.1f, 1e-3f}, ConvergeCase{0.5f, 1e-2f},
                                           ConvergeCase{2.0f, 1e-3f}, ConvergeCase{5.0f, 1e-4f},
                                           ConvergeCase{20.0f, 0.05f}));

// A walker aims 100 units away with smoothing time 100 / speed: its pace
// grows with the speed and is close to `speed` units per second.
TEST(MoveUpdatePace, GrowsWithSpeed) {
    float lastWalked = 0.0f;
    for (float speed : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f}) {
        Vec3 p{15.0f, -1.5f, 0.0f};
        for (int i = 0; i < 30; ++i) p = Tween::moveUpdateStep(p, {-100.0f, 0.0f, 0.0f}, 100.0f / speed, kDt);
        const float walked = 15.0f - p.x;
        EXPECT_GT(walked, lastWalked) << "speed " << speed;
        EXPECT_NEAR(walked, speed * 1.15f, speed * 0.05f) << "speed " << speed;  // aim 115 units off
        lastWalked = walked;
    }
}

TEST(MoveUpdatePace, ShorterSmoothingStepsFurther) {
    const Vec3 from{0, 0, 0}, aim{10, 0, 0};
    float last = 0.0f;
    for (float t : {10.0f, 3.0f, 1.0f, 0.3f, 0.1f}) {
        const float step = Tween::moveUpdateStep(from, aim, t, kDt).x;
        EXPECT_GT(step, last);
        EXPECT_LT(step, 10.0f);
        last = step;
    }
    EXPECT_EQ(Tween::moveUpdateStep(from, aim, 0.0f, kDt), aim);  // no smoothing: there at once
}

class MoveUpdateOnObjects : public testsupport::EngineTest {};

// The walking pattern of a unit: aim far ahead toward the destination, stop
// within a tolerance. Stepping with arriveAt never passes the destination, so
// even a tolerance far below one step is met.
TEST_F(MoveUpdateOnObjects, AWalkerArrivesWithinAnyToleranceOfItsDestination) {
    for (float speed : {0.5f, 1.5f, 3.0f, 6.0f}) {
        for (float tolerance : {0.5f, 0.01f, 1e-5f}) {
            auto& field = scene().createObject("field");
            field.setLocalPosition({3, 0, 0});
            auto& unit = scene().createObject("unit", &field);
            unit.setLocalPosition({17.5f, -1.5f, -3.0f});
            const Vec3 destination{11.5f, -1.5f, -3.0f};
            bool arrived = false;
            int frameCount = 0;
            auto& walker = unit.addComponent<Walker>();
            walker.step = [&] {
                if ((destination - unit.localPosition()).length() < tolerance) {
                    arrived = true;
                    return;
                }
                const Vec3 toward = destination - unit.localPosition();
                const Vec3 aim = toward / toward.length() * 100.0f;  // a point, not an offset
                Tween::moveUpdate(unit, aim, 100.0f / speed, Space::Local, destination);
                ++frameCount;
            };
            frames(30 * 20);
            EXPECT_TRUE(arrived) << "speed " << speed << " tolerance " << tolerance;
            // 6 units at about `speed` per second, and no sooner than that allows.
            EXPECT_LE(frameCount, static_cast<int>(30 * 6 / (speed * 0.8f)) + 2);
            EXPECT_GE(frameCount, static_cast<int>(30 * 6 / (speed * 1.3f)));
            scene().destroy(field);
            frames(1);
        }
    }
}

// A walker that keeps its step fraction steps exactly as one that works it
// out every frame, arrival at the destination included; so does one that
// hands in the way left it worked out for its aim.
TEST_F(MoveUpdateOnObjects, AKeptFractionStepsExactlyAsTheSmoothingTime) {
    auto& field = scene().createObject("field");
    field.setLocalPosition({3, 0, 0});
    auto& a = scene().createObject("a", &field);
    auto& b = scene().createObject("b", &field);
    auto& c = scene().createObject("c", &field);
    const Vec3 start{17.5f, -1.5f, -3.0f}, destination{11.2f, 0.7f, -1.5f};
    a.setLocalPosition(start);
    b.setLocalPosition(start);
    c.setLocalPosition(start);
    for (float smoothTime : {100.0f / 1.3f, 100.0f / 4.0f, 0.05f}) {
        const float fraction = Tween::moveUpdateFraction(smoothTime, kDt);
        EXPECT_GT(fraction, 0.0f);
        EXPECT_LT(fraction, 1.0f);
        for (int i = 0; i < 400; ++i) {
            const Vec3 toward = destination - a.localPosition();
            const Vec3 aim = toward.length() > 0.0f ? toward / toward.length() * 100.0f : Vec3{};
            const Vec3 pa = Tween::moveUpdate(a, aim, smoothTime, Space::Local, destination);
            const Vec3 pb = Tween::moveUpdateLocal(b, aim, fraction, destination);
            ASSERT_EQ(pa, pb) << smoothTime << " step " << i;
            ASSERT_EQ(a.localPosition(), b.localPosition());
            const float wayLeft = (destination - c.localPosition()).length();
            ASSERT_EQ(Tween::moveUpdateLocal(c, aim, fraction, destination, wayLeft), pa) << smoothTime << " " << i;
        }
        EXPECT_EQ(b.localPosition(), destination);
        EXPECT_EQ(c.localPosition(), destination);
        a.setLocalPosition(start);
        b.setLocalPosition(start);
        c.setLocalPosition(start);
    }
    // Switched off: nothing moves.
    b.setActive(false);
    EXPECT_EQ(Tween::moveUpdateLocal(b, {100, 0, 0}, 0.5f, destination), start);
    EXPECT_EQ(b.localPosition(), start);
}

TEST_F(MoveUpdateOnObjects, LocalAndWorldStepsUseTheirCoordinates) {
    auto& parent = scene().createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    auto& a = scene().createObject("a", &parent);
    auto& b = scene().createObject("b", &parent);
    const Vec3 la = Tween::moveUpdate(a, {1, 0, 0}, 0.0f, Space::Local);
    const Vec3 wb = Tween::moveUpdate(b, {1, 0, 0}, 0.0f, Space::World);
    EXPECT_EQ(la, Vec3(1, 0, 0));
    EXPECT_EQ(a.localPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(wb, Vec3(1, 0, 0));
    EXPECT_NEAR(b.localPosition().x, -9.0f, 1e-5f);
}

TEST_F(MoveUpdateOnObjects, AnInactiveObjectDoesNotMove) {
    auto& o = scene().createObject("o");
    o.setActive(false);
    Tween::moveUpdate(o, {5, 5, 0}, 0.1f);
    EXPECT_EQ(o.worldPosition(), Vec3(0, 0, 0));
}

// A unit held by a move tween to its own place (the pause before a charge)
// is held even though its update keeps stepping: tweens advance after Update.
TEST_F(MoveUpdateOnObjects, AMoveTweenRunningOnTheObjectWins) {
    auto& unit = scene().createObject("unit");
    unit.setLocalPosition({12, 0, 0});
    auto& walker = unit.addComponent<Walker>();
    walker.step = [&] { Tween::moveUpdate(unit, {-100, 0, 0}, 10.0f, Space::Local); };
    frames(2);  // start() on the first frame, walking from the second
    EXPECT_LT(unit.localPosition().x, 12.0f);
    const Vec3 held = unit.localPosition();
    Tween::moveTo(unit, held, 0.3f).local();
    frames(9);
    EXPECT_EQ(unit.localPosition(), held);
    frames(3);
    EXPECT_LT(unit.localPosition().x, held.x);
}

}  // namespace
