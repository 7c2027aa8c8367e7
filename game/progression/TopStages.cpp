/*
 * Lets the player pick a stage within the current place's unlocked progress, showing the pick and
 * its neighbours on buttons found by slot index. start() counts the stages there is data for and
 * numbers the slots, then RefreshButtons() derives the limits from the profile and
 * DisplayButtons() relabels. Moving the pick changes only memory; SaveLastPlayStageNo() writes it
 * back, directly or through the answered message.
 */
#include "game/progression/TopStages.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/battle/Tutorial.h"
#include "game/core/Config.h"
#include "game/core/RecordFile.h"
#include "game/core/StageEntity.h"
#include "game/progression/BtnStage.h"

namespace Com::Quenby::Ostral {

void TopStages::awake() {
    answer("SaveLastPlayStageNo", [this](const engine::EventArgs&) { SaveLastPlayStageNo(); });
}

void TopStages::start() {
    try {
        lastStageNo_ = static_cast<std::int32_t>(
            Utility::RecordFile::Load<Entity::StageEntity>(engine().resources(), Entity::StageEntity::PathStageInfo)
                .size());
    } catch (const std::exception& e) {
        engine().log().error("TopStages: no stage can be offered: {}", e.what());
        lastStageNo_ = 0;
    }
    // Slots must be numbered before RefreshButtons(), because DisplayButtons() looks the buttons
    // up by these indexes.
    BtnStage0->SetIndex(0);
    BtnStage1->SetIndex(1);
    BtnStage2->SetIndex(2);
    BtnStage3->SetIndex(3);
    RefreshButtons();
    // A battle just unlocked a stage: roll it in on its own.
    if (Config::IsNewStage() && lastPlayStageNo < maxPlayStageNo) {
        AddLastPlayStageNo();
        // Stored at once, as the next RefreshButtons() would otherwise read the old number back.
        SaveLastPlayStageNo();
    }
    if (!Config::GetTutorialFlg()) {
        if (tutorial1) tutorial1->SetActive(true);
        if (tutorial2) tutorial2->SetActive(true);
    }
}

void TopStages::RefreshButtons() {
    const std::uint8_t place = Config::GetPlaceNo();
    // With 12 unlocked and data for 10 this gives 10; after a failed load (0) it gives 1, so the
    // clamp below never gets an upper bound under its lower one.
    maxPlayStageNo = std::max(1, std::min(Config::GetMaxPlayStageNo(place), lastStageNo_));
    lastPlayStageNo = std::clamp(Config::GetLastPlayStageNo(place), 1, maxPlayStageNo);
    DisplayButtons();
}

void TopStages::AddLastPlayStageNo() {
    // Precondition: lastPlayStageNo is below maxPlayStageNo, which start() tests before calling.
    lastPlayStageNo += 1;
    for (auto* b : {BtnStage0, BtnStage1, BtnStage2, BtnStage3}) b->AddIndex();
    DisplayButtons();
}

void TopStages::SubtractPlayStageNo() {
    lastPlayStageNo -= 1;
    for (auto* b : {BtnStage0, BtnStage1, BtnStage2, BtnStage3}) b->SubtractIndex();
    DisplayButtons();
}

void TopStages::SaveLastPlayStageNo() {
    Config::SetLastPlayStageNo(lastPlayStageNo, Config::GetPlaceNo());
    // The enemy side has no home place: every enemy fights at full strength.
    Config::SetEnemyPlaceNo(0);
}

void TopStages::HideTutorials() {
    if (tutorial1) tutorial1->SetActive(false);
    if (tutorial2) tutorial2->SetActive(false);
}

void TopStages::DisplayButtons() {
    if (auto* next = GetBtnStage(1)) {
        const bool open = lastPlayStageNo < maxPlayStageNo;
        next->gameObject().setActive(open);
        if (open) next->SetStageNo(lastPlayStageNo + 1);
    }
    if (auto* centre = GetBtnStage(2)) centre->SetStageNo(lastPlayStageNo);
    if (auto* previous = GetBtnStage(3)) {
        const bool open = lastPlayStageNo > 1;
        previous->gameObject().setActive(open);
        if (open) previous->SetStageNo(lastPlayStageNo - 1);
    }
    // The next stage exists but is not won to yet.
    if (stageLock) stageLock->setActive(lastPlayStageNo == maxPlayStageNo && HasStage(maxPlayStageNo + 1));
}

Button::BtnStage* TopStages::GetBtnStage(std::int32_t idx) const {
    for (auto* b : {BtnStage0, BtnStage1, BtnStage2, BtnStage3})
        if (b->GetIndex() == idx) return b;
    return nullptr;
}

}  // namespace Com::Quenby::Ostral
