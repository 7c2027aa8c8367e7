/*
 * Recomputes StageCtrl's scroll range and moves the field back inside it when the view's width
 * changes. start() records the width that update() compares against.
 */
#include "game/ui/ScrollRangeRefit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/battle/StageCtrl.h"

namespace Com::Quenby::Ostral {

float ScrollRangeRefit::ViewWidth() {
    engine::Camera* camera = engine::Camera::main(scene());
    return camera ? camera->viewBounds().size.x : 0.0f;
}

void ScrollRangeRefit::start() { fittedWidth_ = ViewWidth(); }

void ScrollRangeRefit::update() {
    const float view = ViewWidth();
    if (!stageCtrl || !stageCtrl->stage1 || view <= 0.0f || view == fittedWidth_) return;
    fittedWidth_ = view;
    auto* near = stageCtrl->stage1->getComponent<engine::SpriteRenderer>();
    if (!near) return;
    StageCtrl& c = *stageCtrl;
    // Half the surplus, as the field moves both ways from 0: a layer 30 wide in a view of 18 gives
    // 6. The floor of 0 keeps the clamp's bounds in order when the view is wider.
    c.rangeX = std::max(0.0f, (near->bounds().size.x - view) * 0.5f);
    c.stage1Position.x = std::clamp(c.gameObject().worldPosition().x, -c.rangeX, c.rangeX);
    engine::Vec3 at = c.gameObject().worldPosition();
    at.x = c.stage1Position.x;
    c.gameObject().setWorldPosition(at);
}

}  // namespace Com::Quenby::Ostral
