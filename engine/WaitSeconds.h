#pragma once

#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

// Awaitable: resumes the routine in the first routine phase at which the
// engine clock has advanced `seconds` since the co_await (at 30 frames per
// second, waitSeconds(1) awaited in frame n resumes in frame n + 30). A wait
// of zero or less still lasts until the next frame.
class WaitSeconds {
public:
    explicit WaitSeconds(float seconds) : seconds_(seconds) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        until_ = h.promise().time().time() + static_cast<double>(seconds_);
        h.promise().suspendOn(&ready, this);
    }
    void await_resume() const noexcept {}

private:
    static bool ready(const void* self, const Time& time) {
        // The clock is a sum of float steps: allow for its rounding.
        return time.time() >= static_cast<const WaitSeconds*>(self)->until_ - 1e-6;
    }

    float seconds_;
    double until_ = 0.0;
};

inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds(seconds); }

}  // namespace engine
