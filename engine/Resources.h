#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Read-only game resources by logical path ("Data/stageinfo",
// "UnitInfomation/01002"), looked up in one or more root folders, first
// match wins. JSON data assets are parsed once and cached.
class Resources {
public:
    explicit Resources(std::filesystem::path root = {});

    void addRoot(std::filesystem::path root);  // searched before the existing roots
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // Raw bytes of a file; throws ResourceError naming the path.
    std::vector<std::uint8_t> bytes(std::string_view path) const;
    bool exists(std::string_view path) const;

    // A JSON data asset: `path` + ".json"; throws ResourceError naming the
    // file and the parse error. The reference stays valid for the lifetime
    // of this object.
    const nlohmann::json& json(std::string_view path);
    bool hasJson(std::string_view path) const;

    // File behind a logical path, or empty when none exists. Paths that try
    // to leave the roots ("..", absolute) never resolve.
    std::filesystem::path locate(std::string_view path) const;

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache_;
};

}  // namespace engine
