#pragma once

#include <type_traits>
#include <utility>

#include "engine/Routine.h"

namespace engine {

// Awaitable: goes on at once when the predicate already holds, otherwise
// asks it once per routine phase (from the next frame on) and resumes the
// routine in the first phase where it holds. The predicate is kept inside
// the coroutine frame: no allocation.
template <class Predicate>
class WaitUntil {
public:
    explicit WaitUntil(Predicate predicate) : predicate_(std::move(predicate)) {}

    bool await_ready() { return static_cast<bool>(predicate_()); }
    void await_suspend(Routine::Handle h) noexcept { h.promise().suspendOn(&ready, this); }
    void await_resume() const noexcept {}

private:
    static bool ready(const void* self, const Time&) {
        auto* me = const_cast<WaitUntil*>(static_cast<const WaitUntil*>(self));
        return static_cast<bool>(me->predicate_());
    }

    Predicate predicate_;
};

template <class Predicate>
WaitUntil<std::decay_t<Predicate>> waitUntil(Predicate&& predicate) {
    return WaitUntil<std::decay_t<Predicate>>(std::forward<Predicate>(predicate));
}

}  // namespace engine
