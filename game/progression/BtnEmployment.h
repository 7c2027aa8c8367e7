#pragma once

#include <cstdint>

#include "game/progression/BtnPurchase.h"

namespace Com::Quenby::Ostral::Button {

// Hires the selected roster unit for the current place, paid from the
// accumulated score at ten times its summon cost. Shown only under an
// icon whose unit is not hired.
class BtnEmployment final : public BtnPurchase {
public:
    static constexpr std::int32_t EmploymentRate = 10;

    void DoActive(SelectableUnit& unit);
    void SetCost(std::int32_t price);
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
