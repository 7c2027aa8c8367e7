#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/SpriteCatalog.h"
#include "engine/SvgPalette.h"

namespace engine {

SpriteTextures::~SpriteTextures() { clear(); }

void SpriteTextures::clear() {
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
}

void SpriteTextures::setPixelsPerUnit(float ppu) {
    if (std::abs(ppu - ppu_) < 1e-3f) return;
    ppu_ = ppu;
    clear();
}

SDL_Texture* SpriteTextures::get(const Sprite& sprite) {
    if (auto it = textures_.find(sprite.name); it != textures_.end()) return it->second;
    if (!sprite.found() || failed_.count(sprite.name)) return nullptr;
    SDL_Texture* t = load(sprite);
    if (!t) {
        failed_.insert(sprite.name);
        return nullptr;
    }
    textures_.emplace(sprite.name, t);
    return t;
}

SDL_Texture* SpriteTextures::load(const Sprite& sprite) {
    auto& res = engine_.resources();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = res.bytes(std::string(SpriteCatalog::kFolder) + sprite.baseName +
                          (sprite.format == Sprite::Format::Svg ? ".svg" : ".png"));
    } catch (const std::exception& e) {
        engine_.log().error("sprite '{}': {}", sprite.name, e.what());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (sprite.format == Sprite::Format::Svg) {
        std::string svg(bytes.begin(), bytes.end());
        if (!sprite.palette.empty()) {
            std::string path = std::string(SpriteCatalog::kPaletteFolder) + sprite.palette + ".css";
            if (res.exists(path)) {
                auto css = res.bytes(path);
                svg = SvgPalette::apply(svg, std::string(css.begin(), css.end()));
            }
        }
        int w = std::max(1, static_cast<int>(std::lround(sprite.size.x * ppu_)));
        int h = std::max(1, static_cast<int>(std::lround(sprite.size.y * ppu_)));
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);  // the loader leaves its stream open
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface = IMG_LoadPNG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!surface) {
        engine_.log().error("sprite '{}': cannot decode {}: {}", sprite.name, sprite.file.string(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!t) {
        engine_.log().error("sprite '{}': cannot make a texture: {}", sprite.name, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace engine
