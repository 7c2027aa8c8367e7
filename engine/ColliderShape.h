#pragma once

#include "engine/Math.h"

namespace engine {

// The world-space shape of a collider for one physics step: a circle
// (centre, radius) or an axis-aligned box (centre, half extents).
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0.0f;
    Vec2 halfSize;

    Bounds bounds() const;
    bool contains(Vec2 point) const;
    bool overlaps(const ColliderShape& other) const;
};

}  // namespace engine
