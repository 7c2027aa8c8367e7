#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/core/ReleaseListData.h"
#include "game/core/UnitExplData.h"
#include "game/core/UnitInfoData.h"

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace Com::Quenby::Ostral::Data {

// The game's data assets, parsed once per path and kept for the engine's
// lifetime, so a lookup after the first is a map search.
class DataAssets {
public:
    explicit DataAssets(engine::Resources& resources) : resources_(resources) {}

    // The engine's instance, made on first use.
    static DataAssets& Of(engine::Engine& engine);

    // Null when no asset exists at the path. A malformed asset throws
    // engine::ResourceError naming the file.
    const UnitInfoData* UnitInfo(std::string_view unitCode);
    const ReleaseListData* ReleaseList(std::uint8_t placeNo);
    const UnitExplData* UnitExpl(std::string_view path);

private:
    template <class T>
    const T* load(std::map<std::string, T, std::less<>>& cache, const std::string& path);

    engine::Resources& resources_;
    std::map<std::string, UnitInfoData, std::less<>> unitInfo_;
    std::map<std::string, ReleaseListData, std::less<>> releaseLists_;
    std::map<std::string, UnitExplData, std::less<>> unitExpl_;
};

}  // namespace Com::Quenby::Ostral::Data
