#pragma once

#include <cstddef>

namespace engine {

// Storage of routine coroutine frames. A routine started for every hit or
// every summon would otherwise cost a heap allocation each time; frames are
// kept per size class once freed and handed out again, so a steady game
// allocates none. Per thread (engines may run on different threads), never
// shared. Under AddressSanitizer frames come from the heap every time, so a
// frame used after its routine ended is still caught.
class RoutineFrames {
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kRecycles = false;
#elif defined(__has_feature)
    static constexpr bool kRecycles = !__has_feature(address_sanitizer);
#else
    static constexpr bool kRecycles = true;
#endif

    static void* take(std::size_t size);
    static void give(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
