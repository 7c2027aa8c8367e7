#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// Starts a battle of the selected stage without spending a summon stone:
// the stage select stores its selection, then "BattleStage". `topStages` is
// the object of the menu's stage select, which answers the operation
// "SaveLastPlayStageNo"; with none, the last stage played is fought again.
class BtnAttack final : public FadeOutButton {
public:
    engine::GameObject* topStages = nullptr;

    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
