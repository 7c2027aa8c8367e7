/*
 * Passes a tap on to StageCtrl as a rush of the ally side, with animation and sound, and ends the
 * tutorial.
 */
#include "game/battle/BtnRush.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/ui/SceneCtrl.h"

namespace Com::Quenby::Ostral::Button {

void BtnRush::start() {
    animator = gameObject().getComponent<engine::Animator>();
    if (!sceneCtrl) sceneCtrl = SceneCtrl::Find(scene());
    rushFlg = true;
    if (text) text->setText(Const::LabelStrRush);
}

void BtnRush::onPointerTap(const engine::PointerEvent&) {
    rushFlg = true;
    if (animator) animator->setTrigger("push");
    auto* ctrl = stageCtrl ? stageCtrl->getComponent<StageCtrl>() : nullptr;
    // Without a controller there is no rush, but the sound still plays and the tutorial flag is
    // still set.
    if (ctrl) ctrl->Rush(Const::TagAlly);
    if (sceneCtrl) sceneCtrl->AudioPlay(1);
    if (ctrl && ctrl->tutorial4) ctrl->tutorial4->setActive(false);
    // Once this is set, BattleUnit stops switching the tutorial objects on a summon.
    Config::SetTutorialFlg(true);
}

}  // namespace Com::Quenby::Ostral::Button
