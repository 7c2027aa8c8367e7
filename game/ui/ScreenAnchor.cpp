/*
 * Derives an object's position and scale from the main camera's view. Add() turns the present
 * place into an offset from the anchor; Follow() runs at start and on each update, and writes only
 * values that have changed.
 */
#include "game/ui/ScreenAnchor.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace Com::Quenby::Ostral::Utility {

ScreenAnchor& ScreenAnchor::Add(engine::GameObject& o, engine::Vec2 anchor) {
    auto& a = o.addComponent<ScreenAnchor>();
    a.anchor = anchor;
    const engine::Vec3 at = o.localPosition();
    // For example, x = 7 anchored at 1 stores 7 - 8.889 = -1.889.
    a.offset = {at.x - anchor.x * ReferenceHalfWidth, at.y - anchor.y * ReferenceHalfHeight};
    return a;
}

float ScreenAnchor::Scale(engine::Bounds view) {
    const float width = view.size.x;
    if (width <= 0.0f) return 1.0f;
    // Capped at 1, so a wide view does not enlarge the object; a view 13.333 wide gives 13.333 /
    // 17.778 = 0.75.
    return std::min(1.0f, width / (2.0f * ReferenceHalfWidth));
}

engine::Vec2 ScreenAnchor::Place(engine::Bounds view, engine::Vec2 anchor, engine::Vec2 offset) {
    const engine::Vec2 half = view.size * 0.5f;
    const float s = Scale(view);
    return {view.center.x + anchor.x * half.x + offset.x * s, view.center.y + anchor.y * half.y + offset.y * s};
}

void ScreenAnchor::Follow() {
    engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return;
    // The original scale is taken once, before the first change: reading it again each frame would
    // apply the factor repeatedly and shrink the object towards nothing.
    if (!scaleKept_) {
        baseScale_ = gameObject().localScale();
        scaleKept_ = true;
    }
    const engine::Bounds view = camera->viewBounds();
    const engine::Vec2 p = Place(view, anchor, offset);
    const engine::Vec3 now = gameObject().localPosition();
    if (now.x != p.x || now.y != p.y) gameObject().setLocalPosition({p.x, p.y, now.z});
    const float s = Scale(view);
    const engine::Vec3 scale{baseScale_.x * s, baseScale_.y * s, baseScale_.z};
    const engine::Vec3 was = gameObject().localScale();
    if (was.x != scale.x || was.y != scale.y) gameObject().setLocalScale(scale);
}

}  // namespace Com::Quenby::Ostral::Utility
