#pragma once

#include <cassert>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Routine.h"

namespace engine {

// A value that arrives later (an HTTP reply, a loaded file): the producer
// keeps a copy and calls complete() on the main thread; a routine awaits it.
//
//     engine::AsyncOperation<Reply> op = http.post(url, form);
//     Reply reply = co_await op;
//
// Copies share one state. Awaiting a completed operation goes on at once;
// otherwise the routine resumes in the first routine phase after completion
// (so always on the main thread, between Update and the tweens). Completing
// an operation whose routine was stopped is harmless.
template <class T>
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<std::optional<T>>()) {}

    bool isDone() const { return state_->has_value(); }
    // The first completion wins; later ones are ignored.
    void complete(T value) {
        if (!state_->has_value()) state_->emplace(std::move(value));
    }
    const T& result() const {
        assert(isDone());
        return **state_;
    }

    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle h) noexcept { h.promise().suspendOn(&ready, this); }
    T await_resume() const { return result(); }

private:
    static bool ready(const void* self, const Time&) { return static_cast<const AsyncOperation*>(self)->isDone(); }

    std::shared_ptr<std::optional<T>> state_;
};

}  // namespace engine
