/*
 * Answers requests for turned pictures from a map keyed by source, angle step and mirror flag. A
 * key's first request only enters a ring; a repeat has the renderer draw the turn into a target,
 * reads it back and stores it as a static texture. A running byte total limits what is made and
 * falls as turns are dropped. The keys hold the source's address, so forget() has to run before a
 * source is destroyed, or a new texture at that address could be answered with the old picture.
 */
#include "engine/sdl/TurnedTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

const TurnedTextures::Turned* TurnedTextures::get(SDL_Texture* source, int w, int h, float cx, float cy, double degrees,
                                                  bool mirror, std::uint64_t frame) {
    // Rounds to the nearest step: 10.1 degrees / 0.25 = 40.4 gives step 40, drawn as 10.0 degrees.
    // Full circles are not folded, so 0 and 360 degrees are separate keys.
    const long step = std::lround(degrees / kStepDegrees);
    const Key key{source, step, mirror};
    if (auto it = kept_.find(key); it != kept_.end()) {
        it->second.lastUsed = frame;
        return &it->second.turned;
    }
    // The key stays in the ring after its turn is made, so a turn given up as idle can be remade
    // at its next request while the key is still there.
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) {
        seen_[seenNext_] = key;
        seenNext_ = (seenNext_ + 1) % seen_.size();
        return nullptr;
    }
    Entry e;
    if (!make(e, source, w, h, cx, cy, double(step) * kStepDegrees, mirror)) return nullptr;
    e.lastUsed = frame;
    // Map nodes do not move, so the pointer stays good until this very entry is erased.
    return &kept_.emplace(key, e).first->second.turned;
}

bool TurnedTextures::make(Entry& e, SDL_Texture* source, int w, int h, float cx, float cy, double degrees,
                          bool mirror) {
    // The turned picture's box, with pixels to spare for the filter's reach
    // when it is really turned (a mirror alone keeps the box).
    const double a = degrees * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
    // Example: 100 x 50 turned 90 degrees about (50, 25) covers x 25 to 75 and y -25 to 75. With 2
    // spare pixels the offset is (-23, 27) and the texture 54 x 104.
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (auto [x, y] : {std::pair{0.0, 0.0}, {double(w), 0.0}, {double(w), double(h)}, {0.0, double(h)}}) {
        double dx = x - cx, dy = y - cy;
        double px = cx + dx * cs - dy * sn, py = cy + dx * sn + dy * cs;
        lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
        lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
    }
    const int spare = degrees == 0.0 ? 0 : 2;
    const int ox = spare - static_cast<int>(std::floor(lo[0])), oy = spare - static_cast<int>(std::floor(lo[1]));
    const int tw = static_cast<int>(std::ceil(hi[0])) + ox + spare,
              th = static_cast<int>(std::ceil(hi[1])) + oy + spare;
    const std::size_t bytes = std::size_t(tw) * std::size_t(th) * 4;
    // Nothing is evicted to make room: over the limit the turn is not kept, and a later request
    // tries again.
    if (bytes_ + bytes > kMaxBytes) return false;

    // Drawn by the renderer itself onto a clear target, so the picture is
    // the one a direct turned copy gives. Blending onto transparent black
    // leaves the colours multiplied by their alpha: divided back below.
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    Uint8 r, g, b, alpha;
    SDL_BlendMode mode;
    // The source's tint, fade and blend mode are set aside so that the kept picture holds its
    // plain colours; they are put back below even when drawing failed.
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &alpha);
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    pixels_.assign(std::size_t(tw) * std::size_t(th), 0);
    bool ok = SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_FRect dst{float(ox), float(oy), float(w), float(h)};
        SDL_FPoint centre{cx, cy};
        ok = SDL_RenderCopyExF(renderer_, source, nullptr, &dst, degrees, &centre,
                               mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), tw * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, alpha);
    SDL_SetTextureBlendMode(source, mode);
    if (!ok) return false;
    // Half-transparent full red reads back as alpha 128, red 128, and (128 * 255 + 64) / 128
    // restores 255. Alpha 0 would divide by zero and alpha 255 changes nothing, so both are
    // skipped.
    for (std::uint32_t& px : pixels_) {
        const std::uint32_t pa = px >> 24;
        if (pa == 0 || pa == 255) continue;
        auto un = [pa](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + pa / 2) / pa); };
        px = (pa << 24) | (un((px >> 16) & 255) << 16) | (un((px >> 8) & 255) << 8) | un(px & 255);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!t) return false;
    SDL_UpdateTexture(t, nullptr, pixels_.data(), tw * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.turned = {t, ox, oy, tw, th};
    bytes_ += bytes;
    return true;
}

// Takes off the same byte count make() added. The map entry itself is left for the caller to
// erase.
void TurnedTextures::drop(Entry& e) {
    if (!e.turned.texture) return;
    SDL_DestroyTexture(e.turned.texture);
    bytes_ -= std::size_t(e.turned.width) * std::size_t(e.turned.height) * 4;
    e.turned = {};
}

void TurnedTextures::endFrame(std::uint64_t frame) {
    // Sweeping on every 30th frame number means a turn goes 91 to 120 frames after its last use.
    if (frame % 30 != 0) return;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.lastUsed + kIdleFrames < frame) {
            drop(it->second);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

void TurnedTextures::forget(SDL_Texture* source) {
    // Keys sort by source first, so the smallest possible step with no mirror is where this
    // source's run of entries begins.
    auto it = kept_.lower_bound(Key{source, std::numeric_limits<long>::min(), false});
    while (it != kept_.end() && std::get<0>(it->first) == source) {
        drop(it->second);
        it = kept_.erase(it);
    }
    std::replace_if(
        seen_.begin(), seen_.end(), [source](const Key& k) { return std::get<0>(k) == source; }, Key{});
}

void TurnedTextures::clear() {
    for (auto& [key, e] : kept_) drop(e);
    kept_.clear();
    seen_.fill({});
}

}  // namespace engine
