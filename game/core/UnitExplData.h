#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/UnitExplEntity.h"

namespace Com::Quenby::Ostral::Data {

// The table of unit names and explanations. The game ships one per language
// at "UnitExplData/" + the language index ("UnitExplData/0" Japanese,
// "UnitExplData/1" English).
struct UnitExplData {
    static constexpr const char* PathUnitExplData = "UnitExplData/";

    std::vector<Entity::UnitExplEntity> UnitExplList;

    // The first entry whose unitCode equals `unitCode` (exact text), or null.
    const Entity::UnitExplEntity* GetUnitExplEntity(std::string_view unitCode) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UnitExplData, UnitExplList)

}  // namespace Com::Quenby::Ostral::Data
