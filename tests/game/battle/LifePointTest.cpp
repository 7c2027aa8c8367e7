/*
 * Checks how a gauge of three bars follows ratio changes, both tweened and immediate. Each case
 * builds its gauge through one helper, then reads the bars' transforms, stepping frames by hand
 * where tweens must play out. The cases hinge on the ratio the gauge remembers: a call with that
 * same ratio is ignored, whatever the bars show.
 */
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/LifePoint.h"

namespace {

using Com::Quenby::Ostral::LifePoint;

class LifePointTest : public testsupport::EngineTest {
protected:
    LifePoint& Gauge(LifePoint::direction dir) {
        auto& g = scene().createObject("gauge");
        for (const char* n : {"LifePoint1", "LifePoint2", "LifePoint3"}) scene().createObject(n, &g);
        auto& gauge = g.addComponent<LifePoint>();
        gauge.scaleX = 100.0f;
        gauge.gaugeDirection = dir;
        // Runs only once the children and both fields are in place; the tests use the bar pointers
        // right after.
        frames(1);
        return gauge;
    }
    // Counts the whole scene's tweens, so exact counts need a single gauge.
    std::size_t Tweens() { return scene().system<engine::TweenSystem>().runningCount(); }
};

TEST_F(LifePointTest, ResizeShrinksTowardTheFixedEnd) {
    // Losing 50 of 100 shifts the centre by half the lost share, 0.5 / 2 = 0.25, which keeps one
    // end still.
    for (auto [dir, x] :
         {std::pair{LifePoint::direction::RIGHT, -0.25f}, std::pair{LifePoint::direction::LEFT, 0.25f}}) {
        auto& g = Gauge(dir);
        EXPECT_EQ(g.lifePoint1->localScale().x, 100.0f);
        g.Resize(50.0f);
        frames(1);  // 0.033 s: the front bar is there, the trail is not
        EXPECT_FLOAT_EQ(g.lifePoint1->localScale().x, 50.0f);
        EXPECT_FLOAT_EQ(g.lifePoint1->localPosition().x, x);
        EXPECT_GT(g.lifePoint2->localScale().x, 50.0f);
        frames(15);
        EXPECT_FLOAT_EQ(g.lifePoint2->localScale().x, 50.0f);
        EXPECT_FLOAT_EQ(g.lifePoint2->localPosition().x, x);
        EXPECT_FLOAT_EQ(g.lifePoint2->localPosition().z, 0.1f);
        EXPECT_EQ(g.lifePoint3->localScale().x, 100.0f);
        g.Resize(100.0f);
        frames(16);
        EXPECT_FLOAT_EQ(g.lifePoint1->localScale().x, 100.0f);
        EXPECT_FLOAT_EQ(g.lifePoint1->localPosition().x, 0.0f);
    }
}

TEST_F(LifePointTest, SameRatioStartsNothing) {
    auto& g = Gauge(LifePoint::direction::RIGHT);
    g.Resize(0.0f);  // a new gauge's ratio is 0 already
    EXPECT_EQ(Tweens(), 0u);
    g.ImmediateResize(0.0f);
    EXPECT_EQ(g.lifePoint1->localScale().x, 100.0f);
    g.Resize(40.0f);
    std::size_t running = Tweens();
    // Scale and position for both the front bar and the trail.
    EXPECT_EQ(running, 4u);
    g.Resize(40.0f);
    EXPECT_EQ(Tweens(), running);
}

TEST_F(LifePointTest, InitializeShowsFullButKeepsTheRatio) {
    auto& g = Gauge(LifePoint::direction::RIGHT);
    g.ImmediateResize(30.0f);
    EXPECT_FLOAT_EQ(g.lifePoint1->localScale().x, 30.0f);
    g.Initialize();
    EXPECT_EQ(g.lifePoint1->localScale().x, 100.0f);
    EXPECT_EQ(g.lifePoint2->localPosition().z, 0.1f);
    EXPECT_EQ(g.nowRatio, 30.0f);
    // Ignored because 30 is still remembered, so the bar stays full until a different ratio
    // arrives.
    g.ImmediateResize(30.0f);
    EXPECT_EQ(g.lifePoint1->localScale().x, 100.0f);
    g.ImmediateResize(100.0f);
    EXPECT_EQ(g.nowRatio, 100.0f);
    g.ImmediateResize(-10.0f);  // not clamped
    EXPECT_FLOAT_EQ(g.lifePoint1->localScale().x, -10.0f);
}

}  // namespace
