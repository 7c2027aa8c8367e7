#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Takes a slot for a new entry of a generational table: a freed slot is
// reused with the next generation (0 is never issued), so a handle to what
// lived there before never matches again. The slot comes back default-made
// except for its generation. `Slots` is a vector or deque of a type with a
// std::uint32_t `generation`.
template <class Slots>
std::uint32_t acquireSlot(Slots& slots, std::vector<std::uint32_t>& freeSlots) {
    using Slot = typename Slots::value_type;
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& s = slots[index];
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = Slot{};
    s.generation = generation;
    return index;
}

}  // namespace engine
