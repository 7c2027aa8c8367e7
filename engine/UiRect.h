#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A rectangle that makes its object a pointer target without a collider.
// World space: `size` units (times the object's lossy scale) centred on the
// object's world position plus `offset`. Screen space: `size` pixels centred
// on the object's world x, y read as pixels (origin top left) plus `offset`;
// screen rectangles are in front of everything in the world.
class UiRect : public Component {
public:
    enum class Space { World, Screen };

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }
    Space space() const { return space_; }
    void setSpace(Space s) { space_ = s; }

    // The rectangle in its own space (world units or screen pixels).
    Bounds rect() const;
    bool containsWorld(Vec2 worldPoint) const;
    bool containsScreen(Vec2 screenPoint) const;

    void awake() override;
    void onDestroy() override;

private:
    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_;
    Space space_ = Space::World;
};

}  // namespace engine
