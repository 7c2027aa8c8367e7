#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Entity {

// One entry of a place's release list: the `keyNum`-th distinct stage won at
// the place releases `unitCode`.
struct ReleaseListEntity {
    std::int32_t keyNum = 0;
    std::string unitCode;

    std::int32_t KeyNum() const { return keyNum; }
    const std::string& UnitCode() const { return unitCode; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReleaseListEntity, keyNum, unitCode)

}  // namespace Com::Quenby::Ostral::Entity
