#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/RecordFields.h"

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

// Absent members keep their defaults; a value that does not fit its field is
// an error naming it (Utility::RecordFields).
inline void from_json(const nlohmann::json& j, StageEntity& e) {
    const Utility::RecordFields f(j);
    f.Read("stageNo", e.stageNo);
    f.Read("stageBackNo", e.stageBackNo);
    f.Read("enemyBossUnitCode", e.enemyBossUnitCode);
    f.Read("enemyBossLifePoint", e.enemyBossLifePoint);
}

}  // namespace Com::Quenby::Ostral::Entity
