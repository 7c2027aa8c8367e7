#pragma once

#include <cstdint>

namespace engine {

// Generational reference to a collider registered in a PhysicsWorld: safe to
// hold after the collider is gone (it then resolves to nullptr).
struct ColliderHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued
    constexpr bool operator==(const ColliderHandle&) const = default;
};

}  // namespace engine
