#pragma once

#include "engine/Collider2D.h"

namespace engine {

// A circle of `radius` around the object's position plus `offset`. The world
// radius is the radius times the larger of |scale x| and |scale y|.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(ColliderShape::Kind::Circle, {0.5f, 0.0f}) {}
    float radius() const { return extent().x; }
    void setRadius(float r) { setExtent({r, 0.0f}); }
};

}  // namespace engine
