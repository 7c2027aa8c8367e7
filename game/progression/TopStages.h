#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {

class Tutorial;
namespace Button {
class BtnStage;
}

// The stage select of the top menu: a vertical carousel of four BtnStage
// (slot 2 the selected stage, slot 1 the next one while it is unlocked,
// slot 3 the previous one while there is one, slot 0 a hidden spare) over
// the selected place's progress in the profile. Only stages the game has
// data for are offered: the highest unlocked stage is capped at the last
// stage of the stage headers. Answers "SaveLastPlayStageNo" for BtnAttack.
class TopStages final : public engine::Component {
public:
    Button::BtnStage* BtnStage0 = nullptr;
    Button::BtnStage* BtnStage1 = nullptr;
    Button::BtnStage* BtnStage2 = nullptr;
    Button::BtnStage* BtnStage3 = nullptr;
    Tutorial* tutorial1 = nullptr;
    Tutorial* tutorial2 = nullptr;
    // Shown where the next stage would be while it is still locked.
    engine::GameObject* stageLock = nullptr;
    std::int32_t maxPlayStageNo = 1;
    std::int32_t lastPlayStageNo = 1;

    void awake() override;
    void start() override;

    // Re-reads the current place's progress and relabels the buttons.
    void RefreshButtons();
    void AddLastPlayStageNo();
    void SubtractPlayStageNo();
    void SaveLastPlayStageNo();
    void HideTutorials();
    // Whether the game has data for the stage.
    bool HasStage(std::int32_t stageNo) const { return stageNo >= 1 && stageNo <= lastStageNo_; }

private:
    void DisplayButtons();
    Button::BtnStage* GetBtnStage(std::int32_t idx) const;
    std::int32_t lastStageNo_ = 0;  // the last stage of the stage headers
};

}  // namespace Com::Quenby::Ostral
