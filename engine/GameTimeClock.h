#pragma once

#include <optional>
#include <string_view>

#include "engine/Clock.h"
#include "engine/Time.h"

namespace engine {

// A calendar that starts at a chosen instant and moves with the engine's
// frame clock: a headless run that plays ten minutes of frames sees ten
// minutes pass, however fast it runs. Local time is UTC plus a fixed offset,
// so a run does not depend on the machine's time zone.
class GameTimeClock final : public Clock {
public:
    GameTimeClock(const Time& time, TimePoint startUtc, std::chrono::seconds offset = std::chrono::seconds{0})
        : time_(time), start_(startUtc), startSeconds_(time.time()), offset_(offset) {}

    TimePoint nowUtc() const override {
        const std::chrono::duration<double> played(time_.time() - startSeconds_);
        return start_ + std::chrono::duration_cast<TimePoint::duration>(played);
    }
    std::chrono::seconds utcOffset(TimePoint) const override { return offset_; }

    // "yyyy-MM-dd HH:mm:ss" as an instant at UTC offset 0; none when the
    // text is not that form or not a date and time of the calendar.
    static std::optional<TimePoint> parse(std::string_view text);

private:
    const Time& time_;
    TimePoint start_;
    double startSeconds_;
    std::chrono::seconds offset_;
};

}  // namespace engine
