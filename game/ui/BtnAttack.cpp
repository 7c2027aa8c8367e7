/*
 * Has the stage select store its selection before the battle loads; an unanswered event is logged
 * and the battle loads anyway.
 */
#include "game/ui/BtnAttack.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Com::Quenby::Ostral::Button {

void BtnAttack::NextAction() {
    if (topStages && !topStages->sendEvent("SaveLastPlayStageNo", {}))
        engine().log().warn("BtnAttack: '{}' does not save the stage selection", topStages->name());
    Load("BattleStage");
}

}  // namespace Com::Quenby::Ostral::Button
