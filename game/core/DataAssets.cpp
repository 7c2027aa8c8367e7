/*
 * Turns JSON resources into typed unit, release-list and explanation data, parsed on first request
 * and then served from a map per type. The lookups differ in how they build the path, and load()
 * does the rest. The engine holds the one instance, created on the first call to Of().
 */
#include "game/core/DataAssets.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Data {

DataAssets& DataAssets::Of(engine::Engine& engine) {
    if (auto* found = engine.findService<DataAssets>()) return *found;
    return engine.provide(std::make_unique<DataAssets>(engine.resources()));
}

// Returned pointers stay valid as other assets load, because map nodes do not move. A missing
// asset gives null and is not remembered, so the next request asks the resources again.
template <class T>
const T* DataAssets::load(std::map<std::string, T, std::less<>>& cache, const std::string& path) {
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    if (!resources_.hasJson(path)) return nullptr;
    const nlohmann::json& json = resources_.json(path);
    try {
        if (!json.is_object()) throw std::runtime_error("expected a JSON object");
        // The conversion finishes before emplace runs, so a malformed asset throws and leaves no
        // entry behind.
        return &cache.emplace(path, json.get<T>()).first->second;
    } catch (const std::exception& e) {
        throw engine::ResourceError("data asset '" + path + ".json': " + e.what());
    }
}

const UnitInfoData* DataAssets::UnitInfo(std::string_view unitCode) {
    // Looked up on every hit and shot: a cached asset is found without
    // building the path on the heap.
    char key[64];
    const std::string_view prefix = Const::PathUnitInfomation;
    // The prefix takes 15 of the 64 bytes, so codes up to 49 characters use the buffer; longer
    // ones go straight to load().
    if (prefix.size() + unitCode.size() <= sizeof key) {
        prefix.copy(key, prefix.size());
        unitCode.copy(key + prefix.size(), unitCode.size());
        if (auto it = unitInfo_.find(std::string_view(key, prefix.size() + unitCode.size())); it != unitInfo_.end())
            return &it->second;
    }
    return load(unitInfo_, std::string(prefix) + std::string(unitCode));
}

const ReleaseListData* DataAssets::ReleaseList(std::uint8_t placeNo) {
    char place[8];
    // Two digits with a leading zero: place 3 reads "ReleaseList/03".
    std::snprintf(place, sizeof place, "%02d", placeNo);
    return load(releaseLists_, std::string(Const::PathReleaseList) + place);
}

const UnitExplData* DataAssets::UnitExpl(std::string_view path) { return load(unitExpl_, std::string(path)); }

}  // namespace Com::Quenby::Ostral::Data
