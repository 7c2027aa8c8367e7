/*
 * Checks GameTimeClock: the strict text form that parse() accepts, and a clock that starts at a
 * given moment and moves on with the engine's frame time. Neither test reads the system clock, so
 * the results do not depend on when they run.
 */
#include "engine/GameTimeClock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(GameTimeClockTest, ReadsOnlyTheExactFormOfARealDateAndTime) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 2024 is a leap year and 2023 is not, which decides the two 29 February cases. "+027" has the
    // right width, but a sign is no digit.
    const Case cases[] = {
        {"2027-01-04 09:30:05", true},   {"2024-02-29 23:59:59", true},
        {"2023-02-29 12:00:00", false},  {"2027-13-01 00:00:00", false},
        {"2027-01-04 24:00:00", false},  {"2027-01-04 09:60:00", false},
        {"2027-1-4 09:30:05", false},    {"2027-01-04T09:30:05", false},
        {"2027-01-04 09:30:05 ", false}, {"", false},
        {"+027-01-04 09:30:05", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::GameTimeClock::parse(c.text).has_value(), c.ok);
    }
    EXPECT_EQ(*engine::GameTimeClock::parse("2027-01-04 09:30:05"),
              sys_days(2027y / January / 4) + hours(9) + minutes(30) + seconds(5));
}

TEST(GameTimeClockTest, AdvancesWithTheFrameClockFromWhereItStarts) {
    engine::Time time;
    time.advance();  // a frame before the clock is made does not count
    const auto start = *engine::GameTimeClock::parse("2027-01-04 09:30:05");
    engine::GameTimeClock clock(time, start);
    EXPECT_EQ(clock.nowUtc(), start);
    // The offset is zero, so local time equals UTC.
    EXPECT_EQ(clock.utcOffset(start), seconds(0));
    // 30 * 90 = 2700 frames at 1/30 s each are 90 s; the tolerance below absorbs rounding in the
    // summed steps.
    for (int i = 0; i < 30 * 90; ++i) time.advance();
    EXPECT_NEAR(duration<double>(clock.nowUtc() - start).count(), 90.0, 1e-3);
}

}  // namespace
