#pragma once

#include <cstdint>
#include <string_view>

#include "game/progression/BtnPurchase.h"

namespace Com::Quenby::Ostral::Button {

// Raises the selected hired unit's per-battle summon count at the current
// place by its step, paid from the accumulated score; the k-th step of a
// unit at a place costs k x 10 x its summon cost. Shown only while the
// count is below the unit's limit.
class BtnReinforcement final : public BtnPurchase {
public:
    static constexpr std::int32_t ReinforcementRate = 10;

    engine::TextLabel* textAmount = nullptr;

    void DoActive(SelectableUnit& unit);
    void SetCost(std::string_view unitCode);
    void SetAmount(std::int32_t amonut);
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
