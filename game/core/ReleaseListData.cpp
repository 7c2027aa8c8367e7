/*
 * Linear lookup over the loaded list: the first match wins, and an empty list gives null.
 */
#include "game/core/ReleaseListData.h"

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Data {

const Entity::ReleaseListEntity* ReleaseListData::GetReleaseListEntity(std::int32_t keyNum) const {
    for (const auto& e : releaseList)
        if (e.keyNum == keyNum) return &e;
    return nullptr;
}

}  // namespace Com::Quenby::Ostral::Data
