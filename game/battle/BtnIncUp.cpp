/*
 * Runs the button that spends on a higher summon-point level. update polls the stage controller
 * each frame and greys the button while no upgrade is possible; a tap repeats the same test, then
 * raises the level and shows the next cost.
 */
#include "game/battle/BtnIncUp.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/ui/SceneCtrl.h"

namespace Com::Quenby::Ostral::Button {

void BtnIncUp::start() {
    animator = gameObject().getComponent<engine::Animator>();
    if (!sceneCtrl) sceneCtrl = SceneCtrl::Find(scene());
    // Kept because update overwrites the label's colour every frame; dimming the current colour
    // instead would darken it further each time.
    if (text) saveColor = text->color();
    if (cost) cost->setText(std::to_string(Const::GetSummonPointIncCost(0)));
}

void BtnIncUp::update() {
    if (!stageCtrl) return;
    const bool can = !stageCtrl->IsEpilogue() && stageCtrl->CanUpIncPoint();
    if (spriteRenderer) spriteRenderer->setColor(can ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Const::ColorDarkGray);
    if (text)
        text->setColor(can ? saveColor
                           : engine::Color{saveColor.r - 0.5f, saveColor.g - 0.5f, saveColor.b - 0.5f, saveColor.a});
}

void BtnIncUp::onPointerTap(const engine::PointerEvent&) {
    // After the battle's end the HUD does nothing.
    if (!stageCtrl || stageCtrl->IsEpilogue() || !stageCtrl->CanUpIncPoint()) return;
    if (animator) animator->setTrigger("push");
    const int level = stageCtrl->LevelUpSummonPoint();
    const int c = Const::GetSummonPointIncCost(level);
    // A cost of 0 or less for the new level leaves the label blank.
    if (cost) cost->setText(c > 0 ? std::to_string(c) : std::string());
    if (sceneCtrl) sceneCtrl->AudioPlay(2);
}

}  // namespace Com::Quenby::Ostral::Button
