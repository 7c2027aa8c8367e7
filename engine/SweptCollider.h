#pragma once

#include <cstdint>

#include "engine/ColliderShape.h"

namespace engine {

// What the physics world reads of a collider for its pair tests, taken once
// a step: the world shape, its extent on x, its layer and whether it is a
// trigger.
struct SweptCollider {
    ColliderShape shape;
    float minX = 0.0f;
    float maxX = 0.0f;
    std::uint8_t layer = 0;
    bool trigger = false;

    // Whether two colliders so taken overlap (on x first, as the sweep meets
    // them). Whether their layers may touch and one is a trigger, and that
    // they are on different objects, the caller asks.
    bool touches(const SweptCollider& o) const { return minX <= o.maxX && o.minX <= maxX && shape.overlaps(o.shape); }
};

}  // namespace engine
