#pragma once

#include <cmath>

#include "engine/Sprite.h"
#include "engine/sdl/SpriteTextures.h"

namespace testsupport {

// The picture of `sprite` rasterised at its own size (at the textures'
// pixels per unit), waiting for the rasteriser threads; null when the sprite
// cannot be drawn.
inline SDL_Texture* DecodeNow(engine::SpriteTextures& textures, const engine::Sprite& sprite) {
    const int w = static_cast<int>(std::lround(sprite.size.x * textures.pixelsPerUnit()));
    const int h = static_cast<int>(std::lround(sprite.size.y * textures.pixelsPerUnit()));
    bool exact = false;
    if (!textures.pick(sprite, w, h, 0, exact)) textures.collect(true);
    auto* picture = textures.pick(sprite, w, h, 0, exact);
    return picture ? picture->texture : nullptr;
}

}  // namespace testsupport
