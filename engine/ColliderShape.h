#pragma once

#include <algorithm>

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

    Bounds bounds() const {
        if (kind == Kind::Circle) return {center, {2.0f * radius, 2.0f * radius}};
        return {center, halfSize * 2.0f};
    }
    bool contains(Vec2 point) const;
    // Inline: the physics sweep tests every candidate pair with it.
    bool overlaps(const ColliderShape& o) const {
        if (kind == Kind::Circle && o.kind == Kind::Circle) {
            Vec2 d = o.center - center;
            float r = radius + o.radius;
            return d.x * d.x + d.y * d.y <= r * r;
        }
        if (kind == Kind::Box && o.kind == Kind::Box) return bounds().overlaps(o.bounds());
        return kind == Kind::Circle ? circleBox(*this, o) : circleBox(o, *this);
    }

private:
    static bool circleBox(const ColliderShape& circle, const ColliderShape& box) {
        // Distance from the circle's centre to the nearest point of the box.
        Vec2 lo = box.center - box.halfSize, hi = box.center + box.halfSize;
        float nx = std::clamp(circle.center.x, lo.x, hi.x);
        float ny = std::clamp(circle.center.y, lo.y, hi.y);
        float dx = circle.center.x - nx, dy = circle.center.y - ny;
        return dx * dx + dy * dy <= circle.radius * circle.radius;
    }
};

}  // namespace engine
