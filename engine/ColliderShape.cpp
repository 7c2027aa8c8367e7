/*
 * Tests a point by squared distance for a circle, by half extents for a box; the edge counts as
 * inside.
 */
#include "engine/ColliderShape.h"

#include <cmath>

namespace engine {

bool ColliderShape::contains(Vec2 p) const {
    if (kind == Kind::Circle) {
        Vec2 d = p - center;
        return d.x * d.x + d.y * d.y <= radius * radius;
    }
    return std::abs(p.x - center.x) <= halfSize.x && std::abs(p.y - center.y) <= halfSize.y;
}

}  // namespace engine
