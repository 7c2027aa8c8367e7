/*
 * Runs tweens on scene objects frame by frame and checks positions, callbacks and the number of
 * running tweens. A tween is made by a static call, tuned through the handle it returns, and
 * advanced by the scene's TweenSystem once per frame. The tests count in frames of 1/30 s, so 0.5
 * s is 15 frames and 0.1 s is 3. Much of the file is about tweens that end early, through
 * replacement, stopping, switching off, destruction or scene unload: they must change nothing more
 * and never report completion.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/TweenSystem.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vec3;

// Compares with a tolerance for positions that come from adding offsets or converting between
// parent and world space. Where a tween should land exactly on its target, the tests use EXPECT_EQ
// instead.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TweenTest : public testsupport::EngineTest {
protected:
    GameObject& make(const char* name = "o", GameObject* parent = nullptr) {
        return scene().createObject(name, parent);
    }
};

// At 30 frames per second a 1 s tween made before frame 1 ends on frame 30.
TEST_F(TweenTest, MoveReachesItsTargetOnTheLastFrameExactly) {
    auto& o = make();
    bool done = false;
    auto h = Tween::moveTo(o, {3, 4, 5}, 1.0f).ease(Ease::Linear).onComplete([&] { done = true; });
    frames(29);
    EXPECT_TRUE(h.isRunning());
    EXPECT_FALSE(done);
    // After 29 of 30 linear steps the object is at 3 * 29 / 30 = 2.9.
    EXPECT_NEAR(o.worldPosition().x, 3.0f * 29.0f / 30.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(o.worldPosition(), Vec3(3, 4, 5));
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.isRunning());
    // The tween must be gone in the same frame that completes it, not one frame later.
    EXPECT_EQ(scene().system<engine::TweenSystem>().runningCount(), 0u);
}

TEST_F(TweenTest, LocalAndWorldMovesUseTheirCoordinates) {
    auto& parent = make("parent");
    parent.setLocalPosition({5, 0, 0});
    auto& local = make("local", &parent);
    auto& world = make("world", &parent);
    // The parent sits at x = 5, so the same target means two places: local (1,2,0) is world
    // (6,2,0), while world (1,2,0) is local (-4,2,0).
    Tween::moveTo(local, {1, 2, 0}, 0.5f).local();
    Tween::moveTo(world, {1, 2, 0}, 0.5f);  // world is the default
    frames(15);
    EXPECT_EQ(local.localPosition(), Vec3(1, 2, 0));
    expectNear(local.worldPosition(), {6, 2, 0});
    expectNear(world.worldPosition(), {1, 2, 0});
    expectNear(world.localPosition(), {-4, 2, 0});
}

TEST_F(TweenTest, MoveByStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    auto& o = make();
    Tween::moveBy(o, {0, -2, 0}, 1.0f).delay(0.5f).local();
    frames(10);
    o.setLocalPosition({7, 1, 0});  // moved by other code during the delay
    // The 10 frames before and 5 of these make up the delay of 15; the other 30 are the move
    // itself. Starting from (7,1,0), the offset of -2 in y ends at (7,-1,0).
    frames(5 + 30);
    expectNear(o.localPosition(), {7, -1, 0});
}

TEST_F(TweenTest, DelayHoldsTheStartAndShiftsTheEnd) {
    auto& o = make();
    int doneFrame = -1;
    Tween::moveTo(o, {10, 0, 0}, 1.0f).delay(0.5f).onComplete([&] {
        doneFrame = static_cast<int>(engine_.time().frameCount());
    });
    frames(15);  // 0.5 s: the delay has just run out
    EXPECT_EQ(o.worldPosition(), Vec3(0, 0, 0));
    frames(1);
    EXPECT_GT(o.worldPosition().x, 0.0f);
    frames(30);
    // 15 frames of delay plus 30 of movement. The test has run 46 frames by now, so the callback
    // did not wait for the last one.
    EXPECT_EQ(doneFrame, 45);
    EXPECT_EQ(o.worldPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, ScaleToAllAxesAndXYOnly) {
    auto& all = make("all");
    auto& xy = make("xy");
    // A z other than 1 shows whether the XY tween leaves that axis alone.
    xy.setLocalScale({1, 1, 3});
    Tween::scaleTo(all, {2, 3, 4}, 0.5f);
    Tween::scaleXYTo(xy, {-1, 2}, 0.5f);
    frames(7);
    EXPECT_GT(all.localScale().x, 1.0f);
    EXPECT_LT(all.localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(xy.localScale().z, 3.0f);
    frames(8);
    EXPECT_EQ(all.localScale(), Vec3(2, 3, 4));
    EXPECT_EQ(xy.localScale(), Vec3(-1, 2, 3));
}

TEST_F(TweenTest, ShakeStaysWithinItsAmplitudeAndPutsTheObjectBack) {
    auto& o = make();
    o.setLocalPosition({1, 2, 3});
    Tween::shakePosition(o, {0.1f, 0.2f, 0.0f}, 0.5f);
    bool moved = false;
    // Looks at 14 of the 15 frames, while the shake is still running; the last frame is left for
    // the check that the object is back.
    for (int i = 0; i < 14; ++i) {
        frames(1);
        const Vec3 d = o.worldPosition() - Vec3(1, 2, 3);
        EXPECT_LE(std::abs(d.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(d.y), 0.2f + 1e-6f);
        EXPECT_FLOAT_EQ(d.z, 0.0f);
        // Remembers any displacement at all, since a shake that did nothing would pass the
        // amplitude checks.
        moved = moved || d.x != 0.0f || d.y != 0.0f;
    }
    EXPECT_TRUE(moved);
    frames(1);
    expectNear(o.worldPosition(), {1, 2, 3});
}

TEST_F(TweenTest, ShakeKeepsAMoveMadeMeanwhile) {
    auto& o = make();
    Tween::shakePosition(o, {0.5f, 0.5f, 0.0f}, 0.5f);
    frames(5);
    // The new position is built on the shaken one, so it includes the current displacement. The
    // shake may take back only what it added; restoring the remembered start would lose the move
    // of 4.
    o.setWorldPosition(o.worldPosition() + Vec3(4, 0, 0));
    frames(10);
    expectNear(o.worldPosition(), {4, 0, 0});
}

TEST_F(TweenTest, RepeatedShakesLeaveNoDisplacement) {
    auto& field = make("field");
    field.setLocalPosition({2, 0, 0});
    // Each shake is replaced after 4 of its 15 frames, while the object may be off-centre. If the
    // next one took that spot as its resting place, the errors would add up over the six rounds.
    for (int hit = 0; hit < 6; ++hit) {
        Tween::shakePosition(field, {0.1f, 0.2f, 0.0f}, 0.5f);
        frames(4);  // shaken off-centre, then shaken again
    }
    frames(15);
    expectNear(field.worldPosition(), {2, 0, 0});
}

// Shakes among many other tweens, ending at different times, one made from
// a completion callback, their records taken over by later tweens: each
// shaken object is put back where it was and each mover ends on its target.
TEST_F(TweenTest, ShakesAmongManyTweensPutEveryObjectBack) {
    std::vector<engine::GameObject*> shaken;
    for (int i = 0; i < 4; ++i) {
        auto& o = make();
        o.setLocalPosition({static_cast<float>(i), 1, 0});
        // The four shakes last 0.1 to 0.4 s, so they end on about frames 3, 6, 9 and 12, and some
        // are still running when the later tweens are made.
        Tween::shakePosition(o, {0.3f, 0.3f, 0.0f}, 0.1f + 0.1f * static_cast<float>(i));
        shaken.push_back(&o);
    }
    auto& late = make();
    late.setLocalPosition({0, 5, 0});
    for (int i = 0; i < 12; ++i) {
        auto& m = make();
        auto h = Tween::moveTo(m, {10, static_cast<float>(i), 0}, 0.1f + 0.05f * static_cast<float>(i));
        // This move lasts 0.25 s and ends on the eighth frame, so the new shake is made from
        // inside the system's step while other tweens are running.
        if (i == 3) h.onComplete([&late] { Tween::shakePosition(late, {0.4f, 0.4f, 0.0f}, 0.3f); });
    }
    frames(8);  // the first shakes have ended and their records are free again
    std::vector<engine::GameObject*> movers;
    for (int i = 0; i < 6; ++i) {
        auto& m = make();
        m.setLocalPosition({-3, static_cast<float>(i), 2});
        // Start, direction and z differ from everything above. Data left in a reused record from a
        // shake or an earlier move would push the object off its line.
        Tween::moveTo(m, {-6, static_cast<float>(i), 2}, 0.1f + 0.1f * static_cast<float>(i)).ease(Ease::Linear);
        movers.push_back(&m);
    }
    for (int frame = 0; frame < 40; ++frame) {
        frames(1);
        // A mover only ever runs along its straight line.
        for (int i = 0; i < 6; ++i) {
            const Vec3 p = movers[i]->worldPosition();
            // y and z start and end on the same value, so they are compared exactly; only x may
            // change, between -3 and -6.
            ASSERT_EQ(p.y, static_cast<float>(i)) << i << " frame " << frame;
            ASSERT_EQ(p.z, 2.0f) << i << " frame " << frame;
            ASSERT_TRUE(p.x <= -3.0f && p.x >= -6.0f) << i << " frame " << frame;
        }
    }
    for (int i = 0; i < 4; ++i) expectNear(shaken[i]->worldPosition(), {static_cast<float>(i), 1, 0});
    expectNear(late.worldPosition(), {0, 5, 0});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(movers[i]->worldPosition(), Vec3(-6, static_cast<float>(i), 2)) << i;
}

TEST_F(TweenTest, AShakeDuringAMoveTweenEndsOnTheMovesTarget) {
    // Both orders are tried because the result must not depend on which tween is stepped first.
    // The move ends after 15 frames and the shake after 30, so the object goes on shaking around
    // the target before it settles.
    for (bool shakeFirst : {false, true}) {
        auto& o = make();
        if (shakeFirst) Tween::shakePosition(o, {0.5f, 0.5f, 0.0f}, 1.0f);
        Tween::moveTo(o, {5, 0, 0}, 0.5f).ease(Ease::Linear);
        if (!shakeFirst) Tween::shakePosition(o, {0.5f, 0.5f, 0.0f}, 1.0f);
        frames(30);
        SCOPED_TRACE(shakeFirst ? "shake made first" : "move made first");
        expectNear(o.worldPosition(), {5, 0, 0});
    }
}

TEST_F(TweenTest, ColourValueCallsBackEveryStepAndEndsOnTheTarget) {
    auto& o = make();
    std::vector<Color> seen;
    bool done = false;
    Tween::valueTo(o, Color::clear(), Color::white(), 1.0f, [&](Color c) { seen.push_back(c); })
        .ease(Ease::OutQuad)
        .onComplete([&] { done = true; });
    frames(40);
    // Forty frames ran, but the callback stops with the tween after 30.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_TRUE(done);
    EXPECT_EQ(seen.back(), Color::white());
    // Index 14 is the 15th step, so t = 15/30 and the eased value is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(seen[14].a, 0.75f, 1e-4f);  // t = 0.5 under quadratic ease-out
    EXPECT_NEAR(seen[14].r, 0.75f, 1e-4f);
    // The first call comes after one step, with t = 1/30; the start value itself is not reported.
    EXPECT_NEAR(seen[0].a, engine::applyEase(Ease::OutQuad, 1.0f / 30.0f), 1e-5f);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    auto& o = make();
    bool firstDone = false, secondDone = false;
    auto first = Tween::moveTo(o, {10, 0, 0}, 1.0f).onComplete([&] { firstDone = true; });
    frames(10);
    // moveTo and moveBy count as the same kind, so this ends the first tween at once, and its
    // completion callback is never called.
    Tween::moveBy(o, {0, 5, 0}, 0.5f).ease(Ease::Linear).onComplete([&] { secondDone = true; });
    EXPECT_FALSE(first.isRunning());
    const float xAtReplace = o.worldPosition().x;
    frames(30);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    // The new move has no x part, so x stays where the first tween left it.
    expectNear(o.worldPosition(), {xAtReplace, 5, 0});
}

TEST_F(TweenTest, TweensOfOtherKindsRunSideBySide) {
    auto& o = make();
    Tween::moveTo(o, {2, 0, 0}, 0.5f);
    Tween::scaleTo(o, {3, 3, 3}, 0.5f);
    Tween::valueTo(o, Color::black(), Color::white(), 0.5f, [](Color) {});
    // With no amplitude the shake cannot disturb the position check, yet it still counts as a
    // running tween of its own kind next to the move.
    Tween::shakePosition(o, {0, 0, 0}, 0.5f);
    EXPECT_EQ(scene().system<engine::TweenSystem>().runningCount(), 4u);
    frames(15);
    EXPECT_EQ(o.worldPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(o.localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenTest, StopAllHaltsEveryTweenOfTheObjectOnly) {
    auto& a = make("a");
    auto& b = make("b");
    int callbacks = 0;
    Tween::moveTo(a, {10, 0, 0}, 1.0f).onComplete([&] { ++callbacks; });
    Tween::scaleTo(a, {2, 2, 2}, 1.0f).onComplete([&] { ++callbacks; });
    Tween::moveTo(b, {10, 0, 0}, 1.0f);
    frames(10);
    Tween::stopAll(a);
    EXPECT_FALSE(Tween::isTweening(a));
    EXPECT_TRUE(Tween::isTweening(b));
    // Taken right after the stop: the object stays where it was, neither jumping to the target nor
    // returning to the start.
    const Vec3 where = a.worldPosition();
    frames(30);
    EXPECT_EQ(a.worldPosition(), where);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(b.worldPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, HandleStopEndsJustThatTween) {
    auto& o = make();
    auto move = Tween::moveTo(o, {10, 0, 0}, 1.0f);
    Tween::scaleTo(o, {2, 2, 2}, 1.0f);
    frames(5);
    move.stop();
    move.stop();  // a second stop is harmless
    // The scale tween needs 15 frames in all and finishes here, which shows that stopping the move
    // left it alone.
    frames(30);
    EXPECT_LT(o.worldPosition().x, 10.0f);
    EXPECT_EQ(o.localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, ADestroyedObjectsTweensStopWithoutCallbacks) {
    auto& o = make();
    int updates = 0, completes = 0;
    Tween::valueTo(o, Color::clear(), Color::white(), 1.0f, [&](Color) { ++updates; }).onComplete([&] { ++completes; });
    Tween::moveTo(o, {10, 0, 0}, 1.0f).onComplete([&] { ++completes; });
    frames(10);
    scene().destroy(o);
    // Read after destroy and before the next frame, so an update made in the object's last frame
    // would be noticed as well.
    const int updatesAtDestroy = updates;
    frames(40);  // the object is freed at the end of this frame; ASan guards the rest
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(scene().system<engine::TweenSystem>().runningCount(), 0u);
}

TEST_F(TweenTest, AnUpdateCallbackMayDestroyItsOwnObject) {
    auto& o = make();
    int updates = 0, completes = 0;
    Tween::valueTo(o, Color::clear(), Color::white(), 1.0f, [&](Color) {
        // The object is destroyed from within its own tween's callback. The scale tween would have
        // completed on the sixth frame, but must stop too, so no completion is counted.
        if (++updates == 3) scene().destroy(o);
    }).onComplete([&] { ++completes; });
    Tween::scaleTo(o, {2, 2, 2}, 0.2f).onComplete([&] { ++completes; });
    frames(40);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, SwitchingTheObjectOffStopsItsTweensForGood) {
    auto& parent = make("parent");
    auto& child = make("child", &parent);
    int completes = 0;
    Tween::moveTo(parent, {10, 0, 0}, 1.0f).onComplete([&] { ++completes; });
    Tween::moveTo(child, {0, 10, 0}, 1.0f).local().onComplete([&] { ++completes; });
    frames(10);
    // Local positions are compared because the child's world position would also change with its
    // parent's.
    const Vec3 parentAt = parent.localPosition(), childAt = child.localPosition();
    parent.setActive(false);  // released to a pool: the child goes with it
    frames(5);
    // Switching the object on again must not bring the tweens back; the 40 frames that follow are
    // enough for both to have finished.
    parent.setActive(true);
    frames(40);
    EXPECT_EQ(parent.localPosition(), parentAt);
    EXPECT_EQ(child.localPosition(), childAt);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tween::isTweening(child));
}

TEST_F(TweenTest, NoTweenIsMadeOnAnInactiveObject) {
    auto& o = make();
    o.setActive(false);
    // Making the tween yields a null handle, and the chained calls must still be allowed on it so
    // that callers need not test for it first. The callback fails the test if it is ever run.
    auto h = Tween::moveTo(o, {10, 0, 0}, 0.5f).delay(0.1f).onComplete([] { FAIL(); });
    EXPECT_TRUE(h.isNull());
    EXPECT_FALSE(h.isRunning());
    o.setActive(true);
    frames(30);
    EXPECT_EQ(o.worldPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, CompletionsRunInTheOrderTheTweensWereMade) {
    std::vector<std::string> order;
    auto& b = make("b");
    auto& a = make("a");
    auto& c = make("c");
    // Made in the order b, c, a (not the objects' order), all ending on frame 15.
    Tween::moveTo(b, {1, 0, 0}, 0.5f).onComplete([&] { order.push_back("b"); });
    // Three kinds of tween on three objects end together, so neither kind nor object can decide
    // the order, only the making.
    Tween::scaleTo(c, {2, 2, 2}, 0.5f).onComplete([&] { order.push_back("c"); });
    Tween::valueTo(a, Color::clear(), Color::white(), 0.5f, [](Color) {}).onComplete([&] { order.push_back("a"); });
    // An earlier end comes first whatever the making order.
    Tween::moveTo(a, {1, 0, 0}, 0.2f).onComplete([&] { order.push_back("a-early"); });
    frames(15);
    EXPECT_EQ(order, (std::vector<std::string>{"a-early", "b", "c", "a"}));
}

TEST_F(TweenTest, ACompletionCallbackMayChainTheNextTween) {
    auto& o = make();
    int legs = 0;
    Tween::moveTo(o, {1, 0, 0}, 0.5f).onComplete([&] {
        ++legs;
        // Made while the system is still in the step that ended the first move, and of the same
        // kind as that move. It starts from (1,0,0), where the first leg ended.
        Tween::moveTo(o, {1, 1, 0}, 0.5f).onComplete([&] { ++legs; });
    });
    frames(15);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(o.worldPosition(), Vec3(1, 0, 0));
    frames(14);  // the chained tween first advances on the next frame
    EXPECT_EQ(legs, 1);
    frames(1);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(o.worldPosition(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, AHandleOutlivesItsTweenHarmlessly) {
    auto& o = make();
    auto h = Tween::moveTo(o, {1, 0, 0}, 0.1f);
    frames(3);
    EXPECT_FALSE(h.isRunning());
    bool called = false;
    // Each call in the chain goes to a tween that has already ended. None may have an effect, so
    // the callback set here is never called.
    h.delay(1.0f).ease(Ease::InBack).local().onComplete([&] { called = true; }).stop();
    auto next = Tween::moveTo(o, {2, 0, 0}, 0.1f);  // may reuse the same record
    // The old handle must not reach the new tween, even if both have used the same record.
    h.stop();
    EXPECT_TRUE(next.isRunning());
    frames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(o.worldPosition(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, UnloadingTheSceneWithRunningTweensIsSafe) {
    auto& o = make();
    // The shared pointer's use count shows how many copies the callbacks still hold, which is how
    // the test sees that they have been freed.
    auto tracker = std::make_shared<int>(0);
    Tween::valueTo(o, Color::clear(), Color::white(), 5.0f, [tracker](Color) { ++*tracker; }).onComplete([tracker] {
        *tracker = -1;
    });
    frames(2);
    engine_.scenes().registerScene("Other", [](engine::Scene&) {});
    engine_.scenes().loadNow("Other");
    EXPECT_EQ(tracker.use_count(), 1);  // the callbacks went with the scene
    // One update for each of the two frames; -1 would mean that unloading had run the completion
    // callback.
    EXPECT_EQ(*tracker, 2);
}

TEST_F(TweenTest, AZeroLengthTweenJumpsOnItsFirstFrame) {
    auto& o = make();
    bool done = false;
    Tween::moveTo(o, {2, 2, 0}, 0.0f).onComplete([&] { done = true; });
    // The jump comes with the frame, and a length of zero still has to give the exact target and
    // one completion.
    frames(1);
    EXPECT_EQ(o.worldPosition(), Vec3(2, 2, 0));
    EXPECT_TRUE(done);
}

// A tween stopped between frames lets go of its callbacks at the next
// step, though no tween ends in that step; steps in which every tween runs
// on keep them all.
TEST_F(TweenTest, AStoppedTweensCallbacksAreLetGoAtTheNextStep) {
    auto& a = make("a");
    auto& b = make("b");
    auto token = std::make_shared<int>(0);
    Tween::moveTo(a, {10, 0, 0}, 1.0f).onComplete([token] {});
    Tween::moveTo(b, {10, 0, 0}, 1.0f).onComplete([token] {});
    frames(3);
    // One reference is the test's own and one belongs to each of the two completion callbacks.
    EXPECT_EQ(token.use_count(), 3);
    Tween::stopAll(a);
    EXPECT_EQ(token.use_count(), 3);  // not while the stopping code may be one of them
    frames(1);
    EXPECT_EQ(token.use_count(), 2);
    frames(5);
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_TRUE(Tween::isTweening(b));
    frames(30);
    // The second tween ended normally, after which its callback is let go too and only the test's
    // own reference is left.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(b.worldPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, RecordsAreReusedOnceThePoolHasGrown) {
    std::vector<GameObject*> objs;
    for (int i = 0; i < 20; ++i) objs.push_back(&make());
    auto& sys = scene().system<engine::TweenSystem>();
    for (int round = 0; round < 5; ++round) {
        // Each round starts from where the last one ended and adds 1 in x, so five rounds give 5.
        // A record that kept its old start or progress would spoil that sum.
        for (auto* o : objs) Tween::moveBy(*o, {1, 0, 0}, 0.1f);
        EXPECT_EQ(sys.runningCount(), 20u);
        frames(3);
        EXPECT_EQ(sys.runningCount(), 0u);
    }
    for (auto* o : objs) expectNear(o->worldPosition(), {5, 0, 0});
}

}  // namespace
