/*
 * Computes the box's world shape; absolute values keep half sizes positive under mirrored scales:
 * size 2, scale -3 gives 3.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

ColliderShape BoxCollider2D::worldShape() const {
    Vec3 s = gameObject().lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = worldCenter();
    shape.halfSize = {std::abs(size_.x * s.x) * 0.5f, std::abs(size_.y * s.y) * 0.5f};
    return shape;
}

}  // namespace engine
