#pragma once

#include <chrono>

namespace engine {

// Source of the local date and time. The simulation never reads it; only the
// few features tied to the calendar do, so tests can move the calendar.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint nowUtc() const = 0;
    // Offset of local time from UTC at the given instant.
    virtual std::chrono::seconds utcOffset(TimePoint at) const = 0;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    TimePoint nowUtc() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds utcOffset(TimePoint at) const override;
};

// A clock tests and tools set by hand.
class SettableClock final : public Clock {
public:
    explicit SettableClock(TimePoint start = TimePoint{}, std::chrono::seconds offset = std::chrono::seconds{0})
        : now_(start), offset_(offset) {}
    TimePoint nowUtc() const override { return now_; }
    std::chrono::seconds utcOffset(TimePoint) const override { return offset_; }
    void set(TimePoint t) { now_ = t; }
    void advance(std::chrono::system_clock::duration d) { now_ += d; }
    void setUtcOffset(std::chrono::seconds o) { offset_ = o; }

private:
    TimePoint now_;
    std::chrono::seconds offset_;
};

}  // namespace engine
