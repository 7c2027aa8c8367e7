/*
 * Runs one summon button, from its labels and colour to the summon itself. InitUnit ties it to its
 * row and slot, and SetUnitCode loads the cost and the number of summons for its code. A tap moves
 * the row's select frame and then tries to summon through StageCtrl. The controller is looked up
 * through the row at each use, and while there is none the button neither recolours nor summons.
 */
#include "game/battle/BattleUnit.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "game/battle/BattleUnits.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/ui/SceneCtrl.h"
#include "game/unit/IUnit.h"
#include "game/unit/effect/EffectA.h"

namespace Com::Quenby::Ostral {

namespace {

// Skips a missing label and leaves one alone that already shows the text.
void Show(engine::TextLabel* label, const std::string& text) {
    if (label && label->text() != text) label->setText(text);
}

}  // namespace

void BattleUnit::awake() {
    sprite_ = gameObject().getComponent<engine::SpriteRenderer>();
    // The icon is what the player touches.
    if (!gameObject().getComponent<engine::UiRect>()) gameObject().addComponent<engine::UiRect>().setSize({1.2f, 1.2f});
}

StageCtrl* BattleUnit::Ctrl() const {
    if (!battleUnits || !battleUnits->stageCtrl) return nullptr;
    return battleUnits->stageCtrl->getComponent<StageCtrl>();
}

void BattleUnit::InitUnit(BattleUnits* holder, std::int32_t index, std::string_view code, const std::string& sprite) {
    battleUnits = holder;
    indexArray = index;
    // sprite_ is filled in by awake, so the icon is set only if awake has run before.
    if (sprite_) sprite_->setSprite(sprite);
    SetUnitCode(code);
}

void BattleUnit::SetUnitCode(std::string_view code) {
    unitCode = std::string(code);
    summonCost = Config::GetSummonCost(unitCode);
    // Both counts start from the limit for this place and code, so setting a code again also
    // refills the summons left.
    maxNumOfSummons = numOfSummon = Config::GetMaxNumOfSummons(Config::GetPlaceNoToString(), unitCode);
    Show(textnumOfSummon, Sharp(maxNumOfSummons));
    // The largest 32-bit value as a cost is shown as a blank label.
    Show(textnumOfCost, summonCost == std::numeric_limits<std::int32_t>::max() ? std::string() : Sharp(summonCost));
    sceneCtrl = SceneCtrl::Find(scene());
}

// This only decides the colour; EntryBattleUnit makes its own tests when it summons.
bool BattleUnit::CanEntry() const {
    StageCtrl* ctrl = Ctrl();
    return ctrl && ctrl->summonPoint >= static_cast<float>(summonCost) && numOfSummon > 0;
}

void BattleUnit::update() {
    if (!sprite_ || !Ctrl()) return;
    sprite_->setColor(CanEntry() ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : Const::ColorDarkGray);
}

void BattleUnit::onPointerTap(const engine::PointerEvent&) {
    StageCtrl* ctrl = Ctrl();
    if (!ctrl || ctrl->isEpilogue) return;
    // The frame moves even if the summon then fails. battleUnits cannot be null here, since Ctrl
    // found the controller through it.
    battleUnits->SetSelectFrame(indexArray);
    EntryBattleUnit();
}

void BattleUnit::EntryBattleUnit() {
    StageCtrl* ctrl = Ctrl();
    if (!ctrl) return;
    // The summons left are tested before any points are taken.
    if (numOfSummon <= 0 || !ctrl->SubtractSummonPoint(summonCost)) return;
    if (sceneCtrl) sceneCtrl->AudioPlay(3);
    if (effectA) effectA->DoEffect();
    if (ctrl->player)
        if (auto* base = ctrl->player->getComponent<Interface::IUnit>()) base->Attack();
    ctrl->AddAllyUnit(unitCode);
    numOfSummon -= 1;
    Show(textnumOfSummon, Sharp(numOfSummon));
    // Until the tutorial flag is set, which a tap on the rush button does, each summon hides
    // tutorial3 and shows the other two.
    if (!Config::GetTutorialFlg()) {
        if (ctrl->tutorial3) ctrl->tutorial3->setActive(false);
        if (ctrl->tutorial4) ctrl->tutorial4->setActive(true);
        if (ctrl->tutorial5) ctrl->tutorial5->setActive(true);
    }
}

// The total may rise above the maximum; that is logged and the count is kept.
void BattleUnit::AddNumOfSummon(std::int32_t point) {
    numOfSummon += point;
    Show(textnumOfSummon, Sharp(numOfSummon));
    if (numOfSummon > maxNumOfSummons) engine().log().debug("OVER!!!!!");
}

}  // namespace Com::Quenby::Ostral
