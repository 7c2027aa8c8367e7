#include "game/progression/BtnEmployment.h"

#include <algorithm>

#include "game/core/Config.h"
#include "game/progression/SelectableUnit.h"

namespace Com::Quenby::Ostral::Button {

void BtnEmployment::DoActive(SelectableUnit& unit) {
    Hide();
    if (unit.IsEnable()) return;
    // A unit without parameters costs the largest price; the product is
    // held to it rather than overflowing into a negative price.
    const std::int64_t price = static_cast<std::int64_t>(Config::GetSummonCost(unit.GetUnitCode())) * EmploymentRate;
    SetCost(static_cast<std::int32_t>(std::min<std::int64_t>(price, INT32_MAX)));
    ShowUnder(unit);
}

void BtnEmployment::SetCost(std::int32_t price) {
    cost = price;
    ShowCost();
}

void BtnEmployment::onPointerTap(const engine::PointerEvent&) {
    if (!selectableUnit) return;
    PlayConfirm();
    selectableUnit->Enable();
    selectableUnit->AddActiveUnitList();
    selectableUnit->DecreaseAccumulateScore(cost);
    selectableUnit->displayUnitInfo();
}

}  // namespace Com::Quenby::Ostral::Button
