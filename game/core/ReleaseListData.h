#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/ReleaseListEntity.h"

namespace Com::Quenby::Ostral::Data {

// A place's release list: the data asset "ReleaseList/" + two-digit place.
struct ReleaseListData {
    std::vector<Entity::ReleaseListEntity> releaseList;

    // The first entry whose keyNum equals `keyNum`, or null.
    const Entity::ReleaseListEntity* GetReleaseListEntity(std::int32_t keyNum) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReleaseListData, releaseList)

}  // namespace Com::Quenby::Ostral::Data
