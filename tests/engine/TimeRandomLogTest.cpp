/*
 * Covers four small services: frame time that advances in fixed steps, seeded random numbers, a
 * calendar clock that tests can move, and a log that tests can read back. Each is checked on its
 * own, and only the frame time needs a running engine.
 */
#include <set>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

namespace {

class TimeTest : public testsupport::EngineTest {};

TEST_F(TimeTest, FixedStepClockIsTheSumOfSteps) {
    auto& t = engine_.time();
    EXPECT_EQ(t.targetFrameRate(), 30);
    frames(30);
    EXPECT_EQ(t.frameCount(), 30u);
    EXPECT_NEAR(t.time(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(t.deltaTime(), 1.0f / 30.0f);
    t.setTargetFrameRate(60);
    // Sixty steps of 1/60 s add one second to the one already passed; changing the rate must not
    // rescale past time.
    frames(60);
    EXPECT_NEAR(t.time(), 2.0, 1e-6);
    t.setTargetFrameRate(0);  // nonsense falls back to a sane rate
    EXPECT_GT(t.deltaTime(), 0.0f);
    t.setVSyncCount(-3);
    EXPECT_EQ(t.vSyncCount(), 0);
}

TEST(RandomTest, SameSeedSameSequenceAndRanges) {
    engine::Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        auto x = a.next();
        EXPECT_EQ(x, b.next());
        if (x != c.next()) differs = true;
    }
    EXPECT_TRUE(differs);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded for integers, so -2 to 2 gives the five values counted
        // below. The float range may return its upper bound.
        int v = a.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = a.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty integer range returns its bound.
    EXPECT_EQ(a.range(4, 4), 4);
    // Setting the seed again restarts the sequence, however many numbers were drawn before.
    a.setSeed(99);
    engine::Random fresh(99);
    EXPECT_EQ(a.next(), fresh.next());
}

TEST(ClockTest, SettableClockMovesTheCalendar) {
    using namespace std::chrono;
    // The arguments are the starting instant in UTC and the local offset from it.
    engine::SettableClock clock(sys_days{year{2026} / 12 / 23} + hours{10}, hours{9});
    auto start = clock.nowUtc();
    clock.advance(minutes{5});
    EXPECT_EQ(clock.nowUtc() - start, minutes{5});
    EXPECT_EQ(clock.utcOffset(start), hours{9});
    engine::SystemClock sys;
    auto off = sys.utcOffset(sys.nowUtc());
    EXPECT_LE(std::chrono::abs(off), hours{15});
}

TEST(LogTest, TestsCanReadTheLog) {
    engine::Log log("t", false);
    log.info("hello {}", 42);
    log.debug("hidden at info level");
    EXPECT_TRUE(log.contains("hello 42"));
    EXPECT_FALSE(log.contains("hidden"));
    EXPECT_TRUE(log.setLevel("debug"));
    log.debug("now shown");
    EXPECT_TRUE(log.contains("now shown"));
    EXPECT_FALSE(log.setLevel("loud"));
    auto lines = log.captured();
    // The two are the info line and the second debug line. Lowering the level does not bring back
    // the message that was dropped earlier.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, spdlog::level::info);
    log.clearCaptured();
    EXPECT_TRUE(log.captured().empty());
}

}  // namespace
