/*
 * Checks the stage controller on start and on later updates until it reports a set-up error, then
 * swaps the HUD for the error panel, once.
 */
#include "game/ui/BattleSetUpError.h"

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/battle/StageCtrl.h"

namespace Com::Quenby::Ostral {

void BattleSetUpError::Check() {
    if (shown_ || !stageCtrl || stageCtrl->setUpError().empty()) return;
    shown_ = true;
    for (engine::GameObject* o : hud)
        if (o) o->setActive(false);
    if (detail) detail->setText(stageCtrl->setUpError());
    if (panel) panel->setActive(true);
}

}  // namespace Com::Quenby::Ostral
