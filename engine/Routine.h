#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/RoutineFrames.h"

namespace engine {

class Time;

// The return type of a routine: a C++20 coroutine run by the RoutineSystem of
// a scene on behalf of a component.
//
//     engine::Routine Blink::flash() {
//         for (int i = 0; i < 3; ++i) {
//             show(false);
//             co_await engine::waitSeconds(0.2f);
//             show(true);
//             co_await engine::nextFrame();
//         }
//     }
//     ...  engine::startRoutine(*this, flash());
//
// A Routine that is never started destroys its coroutine unrun. Write
// routines as member functions or free functions taking what they need as
// parameters, never as capturing lambdas: the lambda and its captures are
// gone once the call that made the coroutine returns. Build an awaitable's
// arguments in a named local when they need a braced list: g++ 12 rejects
// braced initialisers inside a co_await expression.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // How a suspended routine tells its system when it may resume: `ready`
    // is asked once per routine phase with the awaitable and the engine clock.
    struct Wait {
        bool (*ready)(const void* awaitable, const Time& time) = nullptr;  // null: next frame
        const void* awaitable = nullptr;
    };

    struct promise_type {
        // Frames are recycled: starting routines in a steady game allocates nothing.
        static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::give(frame, size); }

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Called by awaitables in await_suspend.
        void suspendOn(bool (*ready)(const void*, const Time&), const void* awaitable) { wait = {ready, awaitable}; }
        const Time& time() const { return *clock; }

        Wait wait;
        const Time* clock = nullptr;       // set by the system before the first resume
        std::uint64_t suspendedFrame = 0;  // never resumed in the frame it suspended in
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over (to the RoutineSystem).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
