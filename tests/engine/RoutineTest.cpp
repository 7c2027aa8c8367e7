/*
 * Checks when routines start, resume and end, by noting frame numbers and counting live coroutine
 * locals. A routine runs inside startRoutine up to its first suspending await; after that the
 * frame loop resumes it, after the updates of the same frame. Waits on time, predicates and
 * asynchronous operations are covered first, then the ways a routine is cut short: its handle, its
 * component, its object or its scene. The coroutines take pointers to the test's locals, so those
 * locals must outlive the routine.
 */
#include "engine/RoutineSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/NextFrame.h"
#include "engine/WaitSeconds.h"
#include "engine/WaitUntil.h"
#include "support/EngineFixture.h"

namespace {

using engine::Routine;

// A component that writes what happens, with the frame, to a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(engine::Engine& e, const std::string& what) {
        lines.push_back(std::to_string(e.time().frameCount()) + " " + what);
    }
};

struct Host : engine::Component {
    // Stays null until a test sets it, so updates of earlier frames go unrecorded.
    Journal* journal = nullptr;
    void update() override {
        if (journal) journal->add(engine(), "update");
    }
};

// Counts live coroutine locals, so a test sees a frame destroyed.
struct Guard {
    int* live;
    explicit Guard(int* l) : live(l) { ++*live; }
    ~Guard() { --*live; }
};

Routine nextFrames(Journal* j, engine::Engine* e, int n) {
    j->add(*e, "begin");
    for (int i = 0; i < n; ++i) {
        co_await engine::nextFrame();
        j->add(*e, "resume");
    }
}

Routine waitThenRecord(float seconds, engine::Engine* e, std::vector<std::uint64_t>* at) {
    co_await engine::waitSeconds(seconds);
    at->push_back(e->time().frameCount());
}

// The two outputs tell the endings apart: live drops to 0 whether the routine finishes or is
// destroyed, but resumed turns true only if the wait ran out.
Routine guarded(int* live, bool* resumed) {
    Guard g(live);
    co_await engine::waitSeconds(1.0f);
    *resumed = true;
}

class RoutineTest : public testsupport::EngineTest {
protected:
    Host& host(const char* name = "host") {
        auto& o = scene().createObject(name);
        auto& h = o.addComponent<Host>();
        return h;
    }
    std::uint64_t frame() { return engine_.time().frameCount(); }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstAwaitThenOncePerFrameAfterUpdate) {
    Journal j;
    auto& h = host();
    frames(1);
    h.journal = &j;
    auto r = engine::startRoutine(h, nextFrames(&j, &engine_, 2));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"1 begin"}));
    EXPECT_TRUE(r.isRunning());
    frames(3);
    // The loop's two awaits resume in frames 2 and 3, and the routine ends within frame 3, so
    // frame 4 shows the update alone.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"1 begin", "2 update", "2 resume", "3 update", "3 resume", "4 update"}));
    EXPECT_FALSE(r.isRunning());
    EXPECT_EQ(scene().system<engine::RoutineSystem>().runningCount(), 0u);
}

struct WaitCase {
    int fps;
    float seconds;
    // Expected frames are seconds times fps, rounded up and at least one: 2.5 s at 30 fps is 75,
    // while 0.01 s is 0.3 of a frame and takes 1.
    int frames;
};

class WaitSecondsTiming : public testsupport::EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTiming, ResumesAfterThatManyFrames) {
    const auto [fps, seconds, expected] = GetParam();
    engine_.time().setTargetFrameRate(fps);
    auto& o = scene().createObject("host");
    auto& h = o.addComponent<Host>();
    frames(3);
    std::vector<std::uint64_t> at;
    // Three frames have passed by now, so the wait is measured from its own start and not from
    // frame 0.
    const std::uint64_t from = engine_.time().frameCount();
    engine::startRoutine(h, waitThenRecord(seconds, &engine_, &at));
    // Stops one frame short to catch a wait that ends early; when one frame is expected, this runs
    // none.
    frames(expected - 1);
    EXPECT_TRUE(at.empty());
    frames(1);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], from + static_cast<std::uint64_t>(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsTiming,
                         ::testing::Values(WaitCase{30, 1.0f, 30}, WaitCase{30, 0.5f, 15}, WaitCase{30, 2.5f, 75},
                                           WaitCase{30, 0.0f, 1}, WaitCase{30, 0.01f, 1}, WaitCase{60, 1.0f, 60},
                                           WaitCase{30, 15.0f, 450}));

Routine waitInLoop(engine::Engine* e, std::vector<std::uint64_t>* at) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::waitSeconds(0.5f);
        at->push_back(e->time().frameCount());
    }
}

TEST_F(RoutineTest, SuccessiveWaitsAddUpWithoutDrift) {
    auto& h = host();
    std::vector<std::uint64_t> at;
    engine::startRoutine(h, waitInLoop(&engine_, &at));
    frames(46);
    // At 30 fps each wait of 0.5 s takes 15 frames and begins in the frame that ended the one
    // before, so no extra frame creeps in between.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{15, 30, 45}));
}

Routine untilFlag(const bool* flag, engine::Engine* e, std::vector<std::uint64_t>* at) {
    co_await engine::waitUntil([flag] { return *flag; });
    at->push_back(e->time().frameCount());
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameThePredicateHolds) {
    auto& h = host();
    bool flag = false;
    std::vector<std::uint64_t> at;
    engine::startRoutine(h, untilFlag(&flag, &engine_, &at));
    frames(5);
    EXPECT_TRUE(at.empty());
    flag = true;
    frames(1);
    // The flag was set after frame 5, so frame 6 is the first in which the predicate can be asked
    // and hold.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{6}));
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueDoesNotSuspend) {
    auto& h = host();
    bool flag = true;
    std::vector<std::uint64_t> at;
    engine::startRoutine(h, untilFlag(&flag, &engine_, &at));
    // Frame 0 means that startRoutine itself ran the routine to its end, as no frame has been run.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{0}));
}

// The operation is passed by value, yet the test completes its own copy and the routine gets the
// reply: copies share one state.
Routine awaitReply(engine::AsyncOperation<std::string> op, engine::Engine* e, std::vector<std::string>* got) {
    std::string reply = co_await op;
    got->push_back(std::to_string(e->time().frameCount()) + " " + reply);
}

TEST_F(RoutineTest, AnAsyncOperationResumesItsRoutineInTheRoutinePhaseAfterCompletion) {
    auto& h = host();
    engine::AsyncOperation<std::string> op;
    std::vector<std::string> got;
    engine::startRoutine(h, awaitReply(op, &engine_, &got));
    frames(4);
    EXPECT_TRUE(got.empty());
    op.complete("ok");
    op.complete("late");       // the first completion wins
    EXPECT_TRUE(got.empty());  // never from inside complete()
    frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"5 ok"}));
}

TEST_F(RoutineTest, AnAsyncOperationAlreadyDoneGoesOnAtOnce) {
    auto& h = host();
    engine::AsyncOperation<std::string> op;
    op.complete("cached");
    std::vector<std::string> got;
    engine::startRoutine(h, awaitReply(op, &engine_, &got));
    EXPECT_EQ(got, (std::vector<std::string>{"0 cached"}));
}

TEST_F(RoutineTest, CompletingAfterTheRoutineStoppedIsHarmless) {
    auto& h = host();
    engine::AsyncOperation<std::string> op;
    std::vector<std::string> got;
    auto r = engine::startRoutine(h, awaitReply(op, &engine_, &got));
    frames(2);
    r.stop();
    // The stopped routine must not be resumed, but the operation still records its result for
    // whoever holds it.
    op.complete("too late");
    frames(2);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.result(), "too late");
}

TEST_F(RoutineTest, ARoutineNeverResumesAfterItsObjectIsDestroyed) {
    auto& h = host();
    int live = 0;
    bool resumed = false;
    engine::startRoutine(h, guarded(&live, &resumed));
    EXPECT_EQ(live, 1);
    frames(10);
    scene().destroy(h.gameObject());
    EXPECT_EQ(live, 0);  // the coroutine's locals go with it
    // The wait would have ended 30 frames after the start, so 60 more frames leave ample time for
    // a wrong resume to show.
    frames(60);          // freed at the end of the frame; ASan guards the rest
    EXPECT_FALSE(resumed);
    EXPECT_EQ(scene().system<engine::RoutineSystem>().runningCount(), 0u);
}

TEST_F(RoutineTest, SwitchingTheObjectOffStopsItsRoutinesForGood) {
    auto& parent = scene().createObject("parent");
    auto& child = scene().createObject("child", &parent);
    auto& h = child.addComponent<Host>();
    int live = 0;
    bool resumed = false;
    auto r = engine::startRoutine(h, guarded(&live, &resumed));
    frames(5);
    // Only the parent is switched off; the child's routine must stop because its object is no
    // longer active in the hierarchy.
    parent.setActive(false);
    EXPECT_FALSE(r.isRunning());
    EXPECT_EQ(live, 0);
    // Switching on again must not revive the routine, whose locals are already destroyed.
    parent.setActive(true);
    frames(60);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    auto& h = host();
    int live = 0;
    bool resumed = false;
    engine::startRoutine(h, guarded(&live, &resumed));
    h.setEnabled(false);
    frames(30);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponents) {
    auto& a = host("a");
    // Both hosts sit on one object, so the test tells stopping by component from stopping by
    // object.
    auto& b = a.gameObject().addComponent<Host>();
    int live = 0;
    bool aResumed = false, aResumed2 = false, bResumed = false;
    engine::startRoutine(a, guarded(&live, &aResumed));
    engine::startRoutine(a, guarded(&live, &aResumed2));
    engine::startRoutine(b, guarded(&live, &bResumed));
    EXPECT_EQ(live, 3);
    engine::stopAllRoutines(a);
    EXPECT_EQ(live, 1);
    frames(30);
    EXPECT_FALSE(aResumed);
    EXPECT_FALSE(aResumed2);
    EXPECT_TRUE(bResumed);
}

Routine switchesItselfOff(engine::GameObject* o, std::vector<std::string>* log) {
    co_await engine::nextFrame();
    log->push_back("before");
    o->setActive(false);  // stops this very routine
    log->push_back("after, until the next await");
    // The routine cannot be destroyed while its own code runs, so the stop takes effect here and
    // the last line is not reached.
    co_await engine::nextFrame();
    log->push_back("never");
}

// Switching an object off stops every routine of it wherever it stands in
// the list among the routines of others, the one running at that moment
// (which switched it off) included, and no other.
TEST_F(RoutineTest, SwitchingOffStopsAllOfThatObjectsRoutinesAndOnlyThose) {
    auto& a = host("a");
    auto& b = host("b");
    int liveA = 0, liveB = 0;
    bool resumedA = false, resumedB = false;
    std::vector<std::string> log;
    engine::startRoutine(b, guarded(&liveB, &resumedB));
    engine::startRoutine(a, switchesItselfOff(&a.gameObject(), &log));
    engine::startRoutine(b, guarded(&liveB, &resumedB));
    engine::startRoutine(a, guarded(&liveA, &resumedA));
    engine::startRoutine(a, guarded(&liveA, &resumedA));
    // The routine that switches a off holds no Guard, so liveA counts just the two started after
    // it.
    ASSERT_EQ(liveA, 2);
    ASSERT_EQ(liveB, 2);
    // It resumes in frame 1 and switches a off there; the second frame would expose a wrong resume
    // past its next await.
    frames(2);  // the second of them switches `a` off from inside
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after, until the next await"}));
    EXPECT_EQ(liveA, 0);
    EXPECT_EQ(liveB, 2);
    const std::size_t left = scene().system<engine::RoutineSystem>().runningCount();
    EXPECT_EQ(left, 2u);
    frames(40);
    EXPECT_FALSE(resumedA);
    EXPECT_TRUE(resumedB);
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffEndsAtItsNextAwait) {
    auto& h = host();
    std::vector<std::string> log;
    auto r = engine::startRoutine(h, switchesItselfOff(&h.gameObject(), &log));
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after, until the next await"}));
    EXPECT_FALSE(r.isRunning());
}

Routine destroysOwnerInPredicate(engine::Scene* s, engine::GameObject* o, int* live) {
    Guard g(live);
    // This counter lives in the coroutine frame and the predicate writes to it by reference. The
    // predicate destroys the owner in the middle of its own call, so the frame must last until
    // that call has returned.
    int asked = 0;
    co_await engine::waitUntil([s, o, &asked] {
        if (++asked == 2) s->destroy(*o);  // the first ask is at the co_await itself
        return false;
    });
}

TEST_F(RoutineTest, APredicateMayDestroyItsOwnRoutinesObject) {
    auto& h = host();
    int live = 0;
    engine::startRoutine(h, destroysOwnerInPredicate(&scene(), &h.gameObject(), &live));
    EXPECT_EQ(live, 1);
    frames(3);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, NoRoutineStartsOnAnInactiveObject) {
    auto& h = host();
    h.gameObject().setActive(false);
    Journal j;
    auto r = engine::startRoutine(h, nextFrames(&j, &engine_, 1));
    EXPECT_TRUE(r.isNull());
    // An empty journal shows that calling the coroutine function does not run its body; that is
    // left to startRoutine, which refuses here with a null handle.
    EXPECT_TRUE(j.lines.empty());
    EXPECT_TRUE(engine_.log().contains("inactive"));
}

Routine throwsLater() {
    // Awaiting first makes the exception escape from a resume in the frame loop and not from
    // startRoutine.
    co_await engine::nextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndEndsTheRoutine) {
    auto& h = host("thrower");
    auto r = engine::startRoutine(h, throwsLater());
    frames(2);
    EXPECT_FALSE(r.isRunning());
    EXPECT_TRUE(engine_.log().contains("routine of 'thrower' failed: boom"));
}

TEST_F(RoutineTest, ARoutineMayStartAnotherThatRunsAtOnce) {
    auto& h = host();
    Journal j;
    std::vector<std::uint64_t> at;
    struct Starter {
        static Routine run(Host* h, Journal* j, engine::Engine* e) {
            co_await engine::nextFrame();
            engine::startRoutine(*h, nextFrames(j, e, 1));
            j->add(*e, "started");
        }
    };
    engine::startRoutine(h, Starter::run(&h, &j, &engine_));
    frames(3);
    // The inner routine begins inside the startRoutine call, ahead of "started". Although it was
    // started during the routine phase of frame 1, its nextFrame waits for frame 2.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"1 begin", "1 started", "2 resume"}));
}

TEST_F(RoutineTest, UnloadingTheSceneDestroysRunningRoutines) {
    int live = 0;
    bool resumed = false;
    engine_.scenes().registerScene("Other", [](engine::Scene&) {});
    engine::startRoutine(host(), guarded(&live, &resumed));
    EXPECT_EQ(live, 1);
    // loadNow swaps the scene inside the call, so the coroutine's locals must be gone before any
    // further frame runs.
    engine_.scenes().loadNow("Other");
    EXPECT_EQ(live, 0);
    frames(40);
    EXPECT_FALSE(resumed);
}

}  // namespace
