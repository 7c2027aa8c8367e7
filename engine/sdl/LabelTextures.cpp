/*
 * Renders label text into white textures and caches one per label. get marks an entry as used, and
 * endFrame destroys the entries not marked since the last endFrame, so it has to follow all of a
 * frame's get calls. The cache owns the textures, and a returned Picture only borrows one.
 */
#include "engine/sdl/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/TextLabel.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {

// Must run while the SDL renderer still exists, because destroying a renderer frees its textures
// as well.
LabelTextures::~LabelTextures() { clear(); }

void LabelTextures::clear() {
    for (auto& [label, e] : entries_)
        if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
    entries_.clear();
}

void LabelTextures::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

LabelTextures::Picture LabelTextures::get(const TextLabel& label, float ppu) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize() * ppu)));
    // 0 stands for no width limit, so a tiny positive width is raised to 1 rather than rounded
    // down to unlimited.
    int wrap = label.maxWidth() > 0 ? std::max(1, static_cast<int>(std::lround(label.maxWidth() * ppu))) : 0;
    int align = static_cast<int>(label.alignment());
    Entry& e = entries_[&label];
    e.used = true;
    // The key is what the picture shows, not the label's address alone: a
    // new label made where an old one was still gets its own text.
    if (e.text == label.text() && e.pixelSize == pixelSize && e.wrapWidth == wrap && e.alignment == align)
        return e.picture;
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
    e.picture = {};
    // The key is stored before rendering, so a failure is remembered as an empty picture and not
    // retried while the entry lives with the same key.
    e.text = label.text();
    e.pixelSize = pixelSize;
    e.wrapWidth = wrap;
    e.alignment = align;
    if (e.text.empty()) return e.picture;
    TTF_Font* font = fonts_.font(pixelSize);
    if (!font) return e.picture;
    // White lets the colour modulation at drawing time give any tint without a new render.
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    // The plain call draws a single line. The wrapped one with width 0 breaks only at newlines.
    if (wrap > 0 || e.text.find('\n') != std::string::npos) {
        // The alignment is state of the font, which labels of the same pixel size share, so it is
        // set before each wrapped render.
        TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        s = TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, static_cast<Uint32>(wrap));
    } else {
        s = TTF_RenderUTF8_Blended(font, e.text.c_str(), white);
    }
    ++renders_;
    if (!s) return e.picture;
    e.picture.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.picture.width = s->w;
    e.picture.height = s->h;
    SDL_FreeSurface(s);
    if (e.picture.texture) {
        SDL_SetTextureBlendMode(e.picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.picture.texture, SDL_ScaleModeLinear);
    }
    return e.picture;
}

}  // namespace engine
