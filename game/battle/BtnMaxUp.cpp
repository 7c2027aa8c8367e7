/*
 * Colours the button each frame, white while StageCtrl says the ceiling can be raised and dark
 * grey otherwise; without a controller or sprite the colour stays as it was.
 */
#include "game/battle/BtnMaxUp.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Button {

void BtnMaxUp::update() {
    auto* ctrl = stageCtrl ? stageCtrl->getComponent<StageCtrl>() : nullptr;
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    if (!ctrl || !sprite) return;
    sprite->setColor(ctrl->CanUpMaxPoint() ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Const::ColorDarkGray);
}

}  // namespace Com::Quenby::Ostral::Button
