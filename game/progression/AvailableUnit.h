#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral {

namespace Effect {
class EffectA;
}

class AvailableUnits;

// One formation slot: the unit in it, or the empty-slot code. It takes the
// drop of a dragged roster icon.
class AvailableUnit : public engine::Component, public engine::PointerHandler {
public:
    Effect::EffectA* effectA = nullptr;
    AvailableUnits* availableUnits = nullptr;
    std::int32_t indexArray = 0;
    std::string unitCode;

    void InitUnit(AvailableUnits& owner, std::int32_t indexArray, std::string_view unitCode, std::string_view sprite);
    // Shows the code's icon.
    void SetSprite(std::string_view sprite);
    void onDrop(const engine::PointerEvent& e) override;

    void SetIndex(std::int32_t index) { indexArray = index; }
    std::int32_t GetIndex() const { return indexArray; }
    void SetUnitCode(std::string_view code) { unitCode = code; }
    const std::string& GetUnitCode() const { return unitCode; }
    void SetAvailableUnits(AvailableUnits* owner) { availableUnits = owner; }
};

}  // namespace Com::Quenby::Ostral
