/*
 * Scans the table in order by exact text, returning a pointer into the vector or null.
 */
#include "game/core/UnitExplData.h"

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Data {

const Entity::UnitExplEntity* UnitExplData::GetUnitExplEntity(std::string_view unitCode) const {
    for (const auto& e : UnitExplList)
        if (e.unitCode == unitCode) return &e;
    return nullptr;
}

}  // namespace Com::Quenby::Ostral::Data
