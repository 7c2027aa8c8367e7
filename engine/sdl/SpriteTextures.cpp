/*
 * Loads sprite pictures and keeps them as SDL textures under the sprite's name. The work is split
 * in two: decode() reads and rasterises into a surface and may run on worker threads, while
 * upload() makes the texture, writes the log and updates textures_ and failed_ on the calling
 * thread. get() runs both for one sprite, prepare() for a batch. A name in failed_ is not tried
 * again, not even after clear().
 */
#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>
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
    // Tiny rounding differences are ignored, because a real change drops all the textures, PNG
    // ones included, and they have to be loaded again.
    if (std::abs(ppu - ppu_) < 1e-3f) return;
    ppu_ = ppu;
    clear();
}

bool SpriteTextures::ready(const Sprite& sprite) const {
    return !sprite.found() || textures_.count(sprite.name) || failed_.count(sprite.name);
}

SDL_Texture* SpriteTextures::get(const Sprite& sprite) {
    if (auto it = textures_.find(sprite.name); it != textures_.end()) return it->second;
    // Ready but not in textures_ means that the sprite was not found or an earlier try failed, so
    // the answer is null with no new decoding or log line.
    if (ready(sprite)) return nullptr;
    Decoded d = decode(sprite);
    return upload(sprite, d);
}

void SpriteTextures::prepare(const std::vector<const Sprite*>& sprites) {
    std::vector<const Sprite*> todo;
    for (const Sprite* s : sprites) {
        if (ready(*s)) continue;
        if (std::find(todo.begin(), todo.end(), s) == todo.end()) todo.push_back(s);
    }
    if (todo.empty()) return;
    // Sized before the threads start, so each worker can write its own element without a lock.
    std::vector<Decoded> done(todo.size());
    if (todo.size() == 1) {
        done[0] = decode(*todo[0]);
    } else {
        unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        workers = std::min<unsigned>(workers, static_cast<unsigned>(todo.size()));
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                // fetch_add gives each index to one worker; a worker stops when it draws an index
                // past the end.
                for (std::size_t i; (i = next.fetch_add(1)) < todo.size();) done[i] = decode(*todo[i]);
            });
        for (auto& t : pool) t.join();
    }
    for (std::size_t i = 0; i < todo.size(); ++i) upload(*todo[i], done[i]);
}

SpriteTextures::Decoded SpriteTextures::decode(const Sprite& sprite) const {
    Decoded d;
    const Uint64 began = SDL_GetPerformanceCounter();
    auto& res = engine_.resources();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = res.bytes(std::string(SpriteCatalog::kFolder) + sprite.baseName +
                          (sprite.format == Sprite::Format::Svg ? ".svg" : ".png"));
        if (sprite.format == Sprite::Format::Svg) {
            std::string svg(bytes.begin(), bytes.end());
            if (!sprite.palette.empty()) {
                std::string path = std::string(SpriteCatalog::kPaletteFolder) + sprite.palette + ".css";
                if (res.exists(path)) {
                    auto css = res.bytes(path);
                    svg = SvgPalette::apply(svg, std::string(css.begin(), css.end()));
                }
            }
            // A size of 1.5 at 72 pixels per unit gives 108 pixels; a very small size still gets
            // one.
            int w = std::max(1, static_cast<int>(std::lround(sprite.size.x * ppu_)));
            int h = std::max(1, static_cast<int>(std::lround(sprite.size.y * ppu_)));
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            d.surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);  // the loader leaves its stream open
        } else {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            d.surface = IMG_LoadPNG_RW(rw);
            SDL_RWclose(rw);
        }
        if (!d.surface) d.error = std::string("cannot decode ") + sprite.file.string() + ": " + IMG_GetError();
    } catch (const std::exception& e) {
        // An exception that left a worker thread would end the program, so it is kept as text for
        // upload() to log.
        d.error = e.what();
    }
    d.milliseconds = double(SDL_GetPerformanceCounter() - began) * 1000.0 / double(SDL_GetPerformanceFrequency());
    return d;
}

SDL_Texture* SpriteTextures::upload(const Sprite& sprite, Decoded& d) {
    SDL_Texture* t = nullptr;
    if (d.surface) {
        t = SDL_CreateTextureFromSurface(renderer_, d.surface);
        // The texture has its own copy of the pixels, so the surface is freed whether or not the
        // texture could be made.
        SDL_FreeSurface(d.surface);
        d.surface = nullptr;
        if (!t) d.error = std::string("cannot make a texture: ") + SDL_GetError();
    }
    if (!t) {
        engine_.log().error("sprite '{}': {}", sprite.name, d.error);
        failed_.insert(sprite.name);
        return nullptr;
    }
    engine_.log().debug("sprite '{}' drawn at {:.0f} px per unit in {:.1f} ms", sprite.name, ppu_, d.milliseconds);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.emplace(sprite.name, t);
    return t;
}

}  // namespace engine
