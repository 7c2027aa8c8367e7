#pragma once

#include "engine/Collider2D.h"

namespace engine {

// A circle of `radius` around the object's position plus `offset`. The world
// radius is the radius times the larger of |scale x| and |scale y|.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    ColliderShape worldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
