#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace Com::Quenby {
namespace Ostral {
class TopStages;
}
namespace Ostral::Button {

// One of the four buttons of the stage carousel. It sits in a slot
// (0 hidden spare, 1 next stage above, 2 selected stage, 3 previous stage
// below), shows a stage number and rolls between the slots. A tap on the
// upper or lower button rolls the carousel; a tap on the centre one spends
// a stone and starts the battle. A tapped button ignores taps until its
// roll has ended, so a quick second tap never starts a battle.
class BtnStage final : public engine::Component, public engine::PointerHandler {
public:
    TopStages* topStages = nullptr;
    engine::TextLabel* stageText = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::int32_t idx = 0;
    std::int32_t stageNo = 0;
    bool canClickFlg = true;

    void awake() override;
    void start() override;
    // A hidden button's roll stops: it goes to its slot's place at once and
    // is free again, so it shows there whole when shown.
    void onDisable() override;
    void onPointerTap(const engine::PointerEvent& e) override;

    // Stores the stage number and draws its label in the colour of its state.
    void SetStageNo(std::int32_t no);
    void AddIndex();
    void SubtractIndex();
    // Places the button in slot `index` at once.
    void SetIndex(std::int32_t index);
    std::int32_t GetIndex() const { return idx; }
    void OnCompleteHandler() { canClickFlg = true; }

private:
    // Snaps to the current slot, moves to `next` and rolls there.
    void Roll(std::int32_t next, bool activeAfterSnap);
    void StartBattle();
    engine::SpriteRenderer* badge_ = nullptr;
};

}  // namespace Ostral::Button
}  // namespace Com::Quenby
