#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Data {

// The parameters of one unit type: the data asset "UnitInfomation/" + code.
// Members absent from the asset keep these initial values.
struct UnitInfoData {
    std::uint8_t placeNo = 0;
    std::uint8_t unitNo = 0;
    std::string unitCode;
    std::int32_t initNumSummons = 0;
    std::int32_t incNumSummons = 0;
    std::int32_t limitNumSummons = 0;
    std::int32_t scorePoint = 0;
    std::int32_t lifePoint = 0;
    std::int32_t moveSpeed = 0;
    std::int32_t attackSpeed = 0;
    std::int32_t attackRange = 0;  // tenths of a scene unit
    std::int32_t waitTime = 0;
    std::int32_t summonCost = 0;
    float weaponMoveSpeed = 0.0f;
    std::int32_t weaponRange = 0;
    std::int32_t weaponDamagePoint = 0;
    std::int32_t weaponAttackRound = 0;
    // Factors on damage received; a forgotten member means "no resistance",
    // not "immune".
    float damageTypeNormal = 1.0f;
    float damageTypeHoly = 1.0f;
    float damageTypeFire = 1.0f;
    float damageTypePoison = 1.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UnitInfoData, placeNo, unitNo, unitCode, initNumSummons, incNumSummons,
                                                limitNumSummons, scorePoint, lifePoint, moveSpeed, attackSpeed,
                                                attackRange, waitTime, summonCost, weaponMoveSpeed, weaponRange,
                                                weaponDamagePoint, weaponAttackRound, damageTypeNormal, damageTypeHoly,
                                                damageTypeFire, damageTypePoison)

}  // namespace Com::Quenby::Ostral::Data
