#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/RecordFields.h"

namespace Com::Quenby::Ostral::Entity {

// One entry of a stage's scenario file "Data/" + five-digit stage number.
struct StageSenarioEntity {
    // "Data/" + the stage number in five digits: stage 12 is "Data/00012".
    static std::string ResourcePath(std::int32_t stageNo) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "Data/%05d", stageNo);
        return buf;
    }

    float startTime = 0.0f;
    std::string unitCode;  // an enemy unit code, or "R" for a rush
    float intervalTime = 0.0f;
    std::int32_t repeatCount = 0;  // 0: due every frame; negative: without end

    bool operator==(const StageSenarioEntity&) const = default;
};

// Absent members keep their defaults; a value that does not fit its field is
// an error naming it (Utility::RecordFields).
inline void from_json(const nlohmann::json& j, StageSenarioEntity& e) {
    const Utility::RecordFields f(j);
    f.Read("startTime", e.startTime);
    f.Read("unitCode", e.unitCode);
    f.Read("intervalTime", e.intervalTime);
    f.Read("repeatCount", e.repeatCount);
}

}  // namespace Com::Quenby::Ostral::Entity
