#pragma once

#include "engine/Collider2D.h"

namespace engine {

// An axis-aligned box of `size` centred on the object's position plus
// `offset`, scaled by the object's lossy scale (rotation is not applied).
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(ColliderShape::Kind::Box, {1.0f, 1.0f}) {}
    Vec2 size() const { return extent(); }
    void setSize(Vec2 size) { setExtent(size); }
};

}  // namespace engine
