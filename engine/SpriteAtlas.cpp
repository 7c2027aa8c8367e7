/*
 * Turns short names into full sprite names for SpriteCatalog; with no folder, the short name is
 * used as it stands.
 */
#include "engine/SpriteAtlas.h"

#include "engine/SpriteCatalog.h"

namespace engine {

std::string SpriteAtlas::spriteName(std::string_view name) const {
    if (folder_.empty()) return std::string(name);
    return folder_ + "/" + std::string(name);
}

bool SpriteAtlas::has(Engine& engine, std::string_view name) const {
    return SpriteCatalog::of(engine).exists(spriteName(name));
}

}  // namespace engine
