#pragma once

#include "engine/Routine.h"

namespace engine {

// Awaitable: resumes the routine in the next frame's routine phase.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().suspendOn(nullptr, nullptr); }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }

}  // namespace engine
