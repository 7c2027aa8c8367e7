#include "engine/RoutineFrames.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept; larger ones go back to the heap

struct FreeFrame {
    FreeFrame* next;
};

// Set once the thread's lists are gone: a routine ended later (an engine
// outliving them) goes straight back to the heap.
thread_local bool listsGone = false;

struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    ~FreeLists() {
        listsGone = true;
        for (FreeFrame* f : heads)
            while (f) {
                FreeFrame* next = f->next;
                ::operator delete(f);
                f = next;
            }
    }
};

thread_local FreeLists lists;

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* RoutineFrames::take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (kRecycles && c < kClasses && !listsGone) {
        if (FreeFrame* f = lists.heads[c]) {
            lists.heads[c] = f->next;
            return f;
        }
        return ::operator new(c* kGrain);
    }
    return ::operator new(size);
}

void RoutineFrames::give(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (kRecycles && c < kClasses && !listsGone) {
        auto* f = static_cast<FreeFrame*>(frame);
        f->next = lists.heads[c];
        lists.heads[c] = f;
        return;
    }
    ::operator delete(frame);
}

}  // namespace engine
