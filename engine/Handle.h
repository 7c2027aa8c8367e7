#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Generational reference to a game object: stays safe to hold after the
// object is destroyed (resolving it then yields nullptr).
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default handle is null

    constexpr bool isNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine
