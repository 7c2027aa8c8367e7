/*
 * Keeps a rectangle registered with the scene's InputRouter from awake to onDestroy, and answers
 * hit tests from the object's current transform. Nothing is cached, so a moved or rescaled object
 * is tested where it is now.
 */
#include "engine/UiRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/InputRouter.h"
#include "engine/Scene.h"

namespace engine {

void UiRect::awake() { scene().system<InputRouter>().add(*this); }

void UiRect::onDestroy() {
    if (auto* r = scene().findSystem<InputRouter>()) r->remove(*this);
}

Bounds UiRect::rect() const {
    Vec3 p = gameObject().worldPosition();
    if (space_ == Space::Screen) return {p.xy() + offset_, size_};
    Vec3 s = gameObject().lossyScale();
    // The offset keeps the sign of the scale but the size does not: with scale x -2, offset 1 and
    // size 3, the centre lies 2 to the left and the width is 6.
    return {{p.x + offset_.x * s.x, p.y + offset_.y * s.y}, {std::abs(size_.x * s.x), std::abs(size_.y * s.y)}};
}

bool UiRect::containsWorld(Vec2 worldPoint) const { return space_ == Space::World && rect().contains(worldPoint); }

bool UiRect::containsScreen(Vec2 screenPoint) const { return space_ == Space::Screen && rect().contains(screenPoint); }

}  // namespace engine
