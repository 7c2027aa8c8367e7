/*
 * Sells a hired unit a higher summon limit for the current place, at a price that grows with each
 * increase already bought.
 */
#include "game/progression/BtnReinforcement.h"

#include <algorithm>
#include <string>

#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/progression/SelectableUnit.h"

namespace Com::Quenby::Ostral::Button {

// Hidden first, so the early return for a unit not hired or already at its limit leaves no button.
// SetCost() must precede ShowUnder(), which tests the score against the price.
void BtnReinforcement::DoActive(SelectableUnit& unit) {
    Hide();
    const std::string place = Config::GetPlaceNoToString();
    const std::string& code = unit.GetUnitCode();
    if (!unit.IsEnable() || Config::GetMaxNumOfSummons(place, code) >= Config::GetLimitNumSummons(code)) return;
    SetAmount(Config::GetIncNumOfSummons(code));
    SetCost(code);
    ShowUnder(unit);
}

void BtnReinforcement::SetCost(std::string_view unitCode) {
    // The 64-bit 1 widens the sum and the product below. After two increases, a summon cost of 100
    // gives 100 * 3 * ReinforcementRate.
    const std::int64_t steps = Config::GetIncreaseCount(Config::GetPlaceNoToString(), unitCode) + std::int64_t{1};
    const std::int64_t price = Config::GetSummonCost(unitCode) * steps * ReinforcementRate;
    // Held to the largest price rather than overflowing into a negative one.
    cost = static_cast<std::int32_t>(std::min<std::int64_t>(price, INT32_MAX));
    ShowCost();
}

void BtnReinforcement::SetAmount(std::int32_t amonut) {
    if (textAmount) textAmount->setText("+" + std::to_string(amonut));
}

void BtnReinforcement::onPointerTap(const engine::PointerEvent&) {
    if (!selectableUnit) return;
    PlayConfirm();
    // Keeps the price shown at the tap, apart from any later change to `cost`; the next step's
    // price is computed at the end, after the increase.
    const std::int32_t paid = cost;
    selectableUnit->UpdateMaxNumOfSummons();
    selectableUnit->DecreaseAccumulateScore(paid);
    selectableUnit->displayUnitInfo();
    SetCost(selectableUnit->GetUnitCode());
}

}  // namespace Com::Quenby::Ostral::Button
