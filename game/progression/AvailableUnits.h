#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Com::Quenby::Ostral {

class SelectableUnits;

// The five formation slots, in the order of the battle's summon buttons.
// A hired roster icon dropped on a slot replaces its unit, or fills the
// leftmost empty slot when the slot under the pointer is empty; a unit is
// never in two slots and never removed, so the formation keeps at least one
// unit. Every change is stored at once as the current place's formation.
class AvailableUnits : public engine::Component {
public:
    static constexpr int NumOfAvailableUnits = 5;
    static constexpr float AvailableIconWidth = 2.15f;
    static constexpr float AvailableIconPosY = 3.3f;
    static constexpr float AvailableIconPosZ = -1.0f;

    std::string availableUnit = "AvailableUnit";  // slot template
    SelectableUnits* selectableUnits = nullptr;
    std::string unitIconAtlas = "Icons";
    std::array<engine::GameObject*, NumOfAvailableUnits> availableUnits{};
    std::array<engine::Vec3, NumOfAvailableUnits> AvailableIconPosition{};

    void start() override;
    void ReBuildList(std::string_view unitCode, std::int32_t index);

private:
    void CalcAvailableIconPosition();
    void SaveAvailableUnits();
    std::string IconOf(std::string_view unitCode) const;
};

}  // namespace Com::Quenby::Ostral
