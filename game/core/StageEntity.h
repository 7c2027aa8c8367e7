#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Entity {

// One record of the stage header file "Data/stageinfo".
struct StageEntity {
    static constexpr const char* PathStageInfo = "Data/stageinfo";

    std::int32_t stageNo = 0;  // informational: the record's position selects the stage
    std::int32_t stageBackNo = 0;
    std::string enemyBossUnitCode;
    float enemyBossLifePoint = 0.0f;

    bool operator==(const StageEntity&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StageEntity, stageNo, stageBackNo, enemyBossUnitCode,
                                                enemyBossLifePoint)

}  // namespace Com::Quenby::Ostral::Entity
