#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Entity {

// A unit's name and explanation as the roster screen shows them.
struct UnitExplEntity {
    std::string unitCode;
    std::string unitName;
    std::string unitExplanation;

    const std::string& UnitCode() const { return unitCode; }
    const std::string& UnitName() const { return unitName; }
    const std::string& UnitExplanation() const { return unitExplanation; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UnitExplEntity, unitCode, unitName, unitExplanation)

}  // namespace Com::Quenby::Ostral::Entity
