#include "engine/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds ColliderShape::bounds() const {
    if (kind == Kind::Circle) return {center, {2.0f * radius, 2.0f * radius}};
    return {center, halfSize * 2.0f};
}

bool ColliderShape::contains(Vec2 p) const {
    if (kind == Kind::Circle) {
        Vec2 d = p - center;
        return d.x * d.x + d.y * d.y <= radius * radius;
    }
    return std::abs(p.x - center.x) <= halfSize.x && std::abs(p.y - center.y) <= halfSize.y;
}

namespace {

bool circleBox(const ColliderShape& circle, const ColliderShape& box) {
    // Distance from the circle's centre to the nearest point of the box.
    Vec2 lo = box.center - box.halfSize, hi = box.center + box.halfSize;
    float nx = std::clamp(circle.center.x, lo.x, hi.x);
    float ny = std::clamp(circle.center.y, lo.y, hi.y);
    float dx = circle.center.x - nx, dy = circle.center.y - ny;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

}  // namespace

bool ColliderShape::overlaps(const ColliderShape& o) const {
    using K = Kind;
    if (kind == K::Circle && o.kind == K::Circle) {
        Vec2 d = o.center - center;
        float r = radius + o.radius;
        return d.x * d.x + d.y * d.y <= r * r;
    }
    if (kind == K::Box && o.kind == K::Box) return bounds().overlaps(o.bounds());
    return kind == K::Circle ? circleBox(*this, o) : circleBox(o, *this);
}

}  // namespace engine
