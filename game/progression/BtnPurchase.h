#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {
class SelectableUnit;
}

namespace Com::Quenby::Ostral::Button {

// What the hire and reinforce buttons share: the price label, the accept
// and shortage captions, the icon the button was set up for, and the
// placing under that icon. A button the score cannot pay switches its touch
// area off: that is the only guard, the touch handlers do not check again.
class BtnPurchase : public engine::Component, public engine::PointerHandler {
public:
    engine::TextLabel* textCost = nullptr;
    engine::TextLabel* textOK = nullptr;
    engine::TextLabel* textCostShortage = nullptr;
    SelectableUnit* selectableUnit = nullptr;
    engine::GameObject* sceneCtrl = nullptr;
    std::int32_t cost = 0;

    void awake() override;
    void SetSelectableUnit(SelectableUnit* unit) { selectableUnit = unit; }

protected:
    void Hide();
    // Shows the button under `unit`'s icon, its touch area on exactly when
    // the accumulated score pays `cost`.
    void ShowUnder(SelectableUnit& unit);
    void ShowCost();
    void PlayConfirm();
};

}  // namespace Com::Quenby::Ostral::Button
