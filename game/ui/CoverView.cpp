/*
 * Compares the main camera's view with the last one fitted and, when it differs, scales the object
 * evenly by the larger of the width and height ratios.
 */
#include "game/ui/CoverView.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Com::Quenby::Ostral::Utility {

void CoverView::start() { update(); }

void CoverView::update() {
    engine::Camera* camera = engine::Camera::main(scene());
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    if (!camera || !sprite) return;
    const engine::Vec2 view = camera->viewBounds().size;
    if (view.x == fitted_.x && view.y == fitted_.y) return;
    fitted_ = view;
    const engine::Vec2 size = sprite->size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // A 16 x 9 sprite in a 21 x 9 view gets 21 / 16 = 1.3125 on both axes, so its height overflows
    // the view.
    const float k = std::max({1.0f, view.x / size.x, view.y / size.y});
    gameObject().setLocalScale({k, k, 1.0f});
}

}  // namespace Com::Quenby::Ostral::Utility
