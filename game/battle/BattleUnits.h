#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Com::Quenby::Ostral {

// The row of five summon buttons, built from the formation when the battle starts.
class BattleUnits : public engine::Component {
public:
    engine::GameObject* stageCtrl = nullptr;
    std::string battleUnit = "BattleUnit";  // template of one button ("Prefabs/" + name)
    engine::GameObject* SelectFrame = nullptr;
    std::string unitIconAtlas = "Icons";
    std::array<engine::GameObject*, 5> battleUnits{};
    std::array<engine::Vec3, 5> BattleIconPosition{};
    std::int32_t selectIdx = 0;

    // Answers the controller's give-back, "AddNumOfSummon" (int: point, text: unit code).
    void awake() override;
    void start() override;

    engine::GameObject* GetBattleUnit(std::string_view unitCode) const;
    void SetSelectFrame(std::int32_t idx);
    void EntrySelectedUnit();
};

}  // namespace Com::Quenby::Ostral
