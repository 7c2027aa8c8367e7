/*
 * Asks the C library for local time at the given instant, so daylight saving on that date counts.
 */
#include "engine/Clock.h"

#include <ctime>

namespace engine {

std::chrono::seconds SystemClock::utcOffset(TimePoint at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
