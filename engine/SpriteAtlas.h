#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

// A named set of sprites: the pictures in one folder under Sprites/, found
// by their short names ("Icons" + "pd0100200" is the sprite
// "Icons/pd0100200"). In JSON an atlas is its folder's name.
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }
    // The full sprite name for a short one.
    std::string spriteName(std::string_view name) const;
    // Whether the atlas holds a picture of that name.
    bool has(Engine& engine, std::string_view name) const;

private:
    std::string folder_;
};

inline void from_json(const nlohmann::json& j, SpriteAtlas& a) { a = SpriteAtlas(j.get<std::string>()); }

}  // namespace engine
