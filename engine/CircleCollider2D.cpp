/*
 * Works out a circle's world shape from its object's lossy scale: radius 0.5 under scale (2, -3)
 * becomes 1.5.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

ColliderShape CircleCollider2D::worldShape() const {
    Vec3 s = gameObject().lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = worldCenter();
    shape.radius = std::abs(radius_) * std::max(std::abs(s.x), std::abs(s.y));
    return shape;
}

}  // namespace engine
