/*
 * Places a purchase button under a roster icon and shows whether the stored score covers its
 * price. ShowUnder() compares the score with `cost` as it stands, so a derived button must set the
 * price before calling it.
 */
#include "game/progression/BtnPurchase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "game/core/Config.h"
#include "game/progression/SelectableUnit.h"
#include "game/ui/SceneCtrl.h"

namespace Com::Quenby::Ostral::Button {

namespace {

void SetAlpha(engine::TextLabel* label, float alpha) {
    if (!label) return;
    engine::Color c = label->color();
    c.a = alpha;
    label->setColor(c);
}

}  // namespace

void BtnPurchase::awake() { sceneCtrl = scene().findByName("SceneCtrl"); }

void BtnPurchase::Hide() { gameObject().setActive(false); }

void BtnPurchase::ShowUnder(SelectableUnit& unit) {
    gameObject().setActive(true);
    selectableUnit = &unit;
    const engine::Vec3 at = unit.gameObject().worldPosition();
    gameObject().setWorldPosition({at.x, at.y - 2.2f, at.z - 0.5f});
    // A score equal to the price is enough: at a cost of 500, a score of 500 pays and 499 is a
    // shortage.
    const bool shortage = Config::GetAccumulateScore() < cost;
    if (auto* rect = gameObject().getComponent<engine::UiRect>()) rect->setEnabled(!shortage);
    // Both captions stay in place and swap by alpha alone, which keeps each one's own colour.
    SetAlpha(textOK, shortage ? 0.0f : 1.0f);
    SetAlpha(textCostShortage, shortage ? 1.0f : 0.0f);
}

void BtnPurchase::ShowCost() {
    if (textCost) textCost->setText(std::to_string(cost));
}

void BtnPurchase::PlayConfirm() { SceneCtrl::PlayOn(sceneCtrl, 1); }

}  // namespace Com::Quenby::Ostral::Button
