#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral {

namespace Effect {
class EffectA;
}

class SelectableUnits;

// One roster icon. Not hired: the alternate sprite, no drag. Hired and out
// of the formation: the normal sprite, draggable onto a formation slot.
// Hired and in the formation (`selected`): the normal sprite tinted grey, no
// drag.
class SelectableUnit : public engine::Component, public engine::PointerHandler {
public:
    Effect::EffectA* effectA = nullptr;
    SelectableUnits* selectableUnits = nullptr;
    std::int32_t indexArray = 0;
    std::uint8_t placeNo = 0;
    std::string unitCode;
    engine::Vec3 worldPoint;
    bool selected = false;
    bool isEnabled = false;
    std::string sprite00;
    std::string sprite01;
    engine::GameObject* sceneCtrl = nullptr;

    void awake() override;

    void InitUnit(SelectableUnits& owner, std::int32_t indexArray, std::string_view unitCode, std::string sprite00,
                  std::string sprite01, bool selected);
    void Enable();
    void Disable();
    bool IsEnable() const { return isEnabled; }
    void SetSelected(bool selected);
    bool GetSelected() const { return selected; }
    void AddActiveUnitList();
    void UpdateMaxNumOfSummons();
    void DecreaseAccumulateScore(std::int32_t score);
    void displayUnitInfo();
    bool EqualsPlaceNo(std::uint8_t placeNo) const;

    void SetIndex(std::int32_t index) { indexArray = index; }
    void SetUnitCode(std::string_view code) { unitCode = code; }
    const std::string& GetUnitCode() const { return unitCode; }
    void SetSelectableUnits(SelectableUnits* owner) { selectableUnits = owner; }

    void onPointerTap(const engine::PointerEvent& e) override;
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;

private:
    // Hired and not in the formation: the only icons that drag.
    bool CanDrag() const { return isEnabled && !selected; }
    void Flash();
};

}  // namespace Com::Quenby::Ostral
