/*
 * Drives one carousel button through its slots, its label and its taps. A tap locks the button,
 * then asks TopStages to step the stage number or starts the battle itself; AddIndex and
 * SubtractIndex start the rolls, whose end unlocks it again. The slot in idx picks position, scale
 * and visibility, while the stone count and the highest stage pick the colours.
 */
#include "game/progression/BtnStage.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/progression/TopStages.h"

namespace Com::Quenby::Ostral::Button {

namespace {
// Shared by the move and the scale of a roll, so both end together and the completion hooked to
// the scale alone marks the end of the roll.
constexpr float kRollSeconds = 0.3f;
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Badge tints, each lighter or darker than the label it carries so the
// label reads: cream under the dark red, deep red under the yellow, pale
// grey under the grey.
constexpr engine::Color kBadgeOrdinary{1.0f, 0.93f, 0.78f, 1.0f};
constexpr engine::Color kBadgeMax{0.55f, 0.12f, 0.05f, 1.0f};
constexpr engine::Color kBadgeNoStone{0.82f, 0.82f, 0.82f, 1.0f};
}  // namespace

// The badge is found as the button is made: the carousel labels it before
// the button's own start.
void BtnStage::awake() { badge_ = gameObject().getComponent<engine::SpriteRenderer>(); }

void BtnStage::start() { canClickFlg = true; }

void BtnStage::onDisable() {
    // The lock normally opens in OnCompleteHandler; a roll cut short by hiding needs it opened
    // here.
    canClickFlg = true;
    gameObject().setLocalPosition(Const::StageBtnPosition[static_cast<std::size_t>(idx)]);
    gameObject().setLocalScale(Const::StageBtnScale[static_cast<std::size_t>(idx)]);
}

void BtnStage::onPointerTap(const engine::PointerEvent&) {
    // Without a stone the upper and lower buttons are dead too, not just the centre one.
    if (Config::GetNumOfSummonStone() < 1 || !canClickFlg || !topStages) return;
    canClickFlg = false;
    switch (idx) {
        case 1:
            if (audioSource) audioSource->play();
            topStages->AddLastPlayStageNo();
            topStages->SaveLastPlayStageNo();
            break;
        case 3:
            if (audioSource) audioSource->play();
            topStages->SubtractPlayStageNo();
            topStages->SaveLastPlayStageNo();
            break;
        case 2:
            StartBattle();
            break;
        default:
            // No roll follows from this slot, so the lock is released at once.
            canClickFlg = true;
            break;
    }
}

void BtnStage::StartBattle() {
    // Checked before the stone is taken, so a missing stage costs nothing.
    if (!topStages->HasStage(topStages->lastPlayStageNo)) {
        engine().log().error("BtnStage: the game has no stage {}; no battle started", topStages->lastPlayStageNo);
        return;
    }
    topStages->HideTutorials();
    Config::SetNumOfSummonStone(Config::GetNumOfSummonStone() - 1);
    topStages->SaveLastPlayStageNo();
    engine().scenes().load("BattleStage");
}

void BtnStage::SetStageNo(std::int32_t no) {
    stageNo = no;
    const bool english = Config::GetLanguage() == 1;
    if (stageText) {
        if (no >= Const::LimitPlayStage)
            stageText->setText(english ? "Final Stage" : Const::LabelLastStage);
        else
            stageText->setText((english ? std::string("Stage ") : std::string(Const::LabelStage)) + std::to_string(no));
    }
    engine::Color label = Const::ColorBtnStageColor;
    engine::Color badge = kBadgeOrdinary;
    // Tested first, so the lack of stones greys even the highest stage.
    if (Config::GetNumOfSummonStone() < 1) {
        label = kGrey;
        badge = kBadgeNoStone;
    } else if (topStages && no == topStages->maxPlayStageNo) {
        label = Const::ColorBtnMaxStageColor;
        badge = kBadgeMax;
    }
    if (stageText) stageText->setColor(label);
    if (badge_) badge_->setColor(badge);
}

// Slots go 0, 1, 2, 3 and back to 0; the button leaving 3 is hidden as it wraps to the spare slot.
void BtnStage::AddIndex() { Roll((idx + 1) % 4, idx != 3); }

// Adding 3 modulo 4 steps back by one without a negative index: 2 gives 1, 0 gives 3. Here the
// button leaving 1 is the one hidden.
void BtnStage::SubtractIndex() { Roll((idx + 3) % 4, idx != 1); }

// The index is used unchecked on the slot tables, so it must be 0 to 3.
void BtnStage::SetIndex(std::int32_t index) {
    idx = index;
    gameObject().setLocalPosition(Const::StageBtnPosition[static_cast<std::size_t>(index)]);
    gameObject().setLocalScale(Const::StageBtnScale[static_cast<std::size_t>(index)]);
    gameObject().setActive(index != 0);
}

void BtnStage::Roll(std::int32_t next, bool activeAfterSnap) {
    // The end point of any unfinished roll first, so rolls never drift.
    gameObject().setWorldPosition(Const::StageBtnPosition[static_cast<std::size_t>(idx)]);
    gameObject().setLocalScale(Const::StageBtnScale[static_cast<std::size_t>(idx)]);
    // Done while idx still names the old slot, so an onDisable set off here puts the button where
    // it was just snapped.
    gameObject().setActive(activeAfterSnap);
    idx = next;
    const auto slot = static_cast<std::size_t>(idx);
    engine::Tween::scaleTo(gameObject(), Const::StageBtnScale[slot], kRollSeconds)
        .ease(engine::Ease::OutQuad)
        .onComplete([this] { OnCompleteHandler(); });
    engine::Tween::moveTo(gameObject(), Const::StageBtnPosition[slot], kRollSeconds)
        .local()
        .ease(engine::Ease::OutQuad);
}

}  // namespace Com::Quenby::Ostral::Button
