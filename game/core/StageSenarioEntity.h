#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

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

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StageSenarioEntity, startTime, unitCode, intervalTime, repeatCount)

}  // namespace Com::Quenby::Ostral::Entity
