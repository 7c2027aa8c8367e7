#pragma once

#include "engine/Collider2D.h"

namespace engine {

// An axis-aligned box of `size` centred on the object's position plus
// `offset`, scaled by the object's lossy scale (rotation is not applied).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) {
        size_ = size;
        shapeChanged();
    }
    ColliderShape worldShape() const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
