#pragma once

#include <cstdint>

#include "engine/ColliderShape.h"

namespace engine {

// What the physics world reads of a collider for its pair tests, taken once
// a step: the world shape, its extent on x and the layer bits.
struct SweptCollider {
    ColliderShape shape;
    float minX = 0.0f;
    float maxX = 0.0f;
    std::uint32_t mask = 0;  // layers it can touch
    std::uint32_t layerBit = 0;
    std::uint8_t layer = 0;
    bool trigger = false;

    // Whether two colliders so taken form a pair (on different objects, a
    // question the caller asks): layers that may touch, a trigger among
    // them, overlapping (on x first, as the sweep meets them).
    bool pairsWith(const SweptCollider& o) const {
        return (mask & o.layerBit) && (trigger || o.trigger) && minX <= o.maxX && o.minX <= maxX &&
               shape.overlaps(o.shape);
    }
};

}  // namespace engine
