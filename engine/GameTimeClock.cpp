/*
 * Reads a fixed-form date and time into an instant, refusing text of any other shape or outside
 * the calendar.
 */
#include "engine/GameTimeClock.h"

#include <cstdio>
#include <string>

namespace engine {

std::optional<Clock::TimePoint> GameTimeClock::parse(std::string_view text) {
    // The exact form: 19 characters, digits where digits go.
    constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kForm.size()) return std::nullopt;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
    }
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &se) != 6) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // Only digits got this far, so no value is negative and upper bounds suffice; ok() refuses
    // dates such as 2023-02-29, and a second of 60 is refused too.
    if (!date.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(se);
}

}  // namespace engine
