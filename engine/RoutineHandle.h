#pragma once

#include <cstdint>

namespace engine {

class RoutineSystem;

// Refers to one running routine; safe to keep after it ends (isRunning()
// turns false and stop() does nothing). Valid while its scene lives.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool isNull() const { return system_ == nullptr; }
    bool isRunning() const;
    // Ends the routine: it never resumes; its coroutine's locals are
    // destroyed (at once, or when it next suspends if it is the one running).
    void stop();

private:
    friend class RoutineSystem;
    RoutineHandle(RoutineSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    RoutineSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
