/*
 * Turns SVG text into an SDL surface: the declared size is checked first, then SDL_image draws the
 * text from memory, and a failure comes back as nullptr with the reason in `error`. The resource
 * variant only fetches the bytes and takes the same path.
 */
#include "engine/sdl/SvgImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Errors.h"
#include "engine/Resources.h"
#include "engine/SpriteCatalog.h"

namespace engine {

SDL_Surface* SvgImage::rasterise(std::string_view svg, int size, std::string& error) {
    // SDL_image keeps (leaks) what it parsed of a picture without a size.
    if (Vec2 declared; !SpriteCatalog::parseSvgSize(svg, declared)) {
        error = "not an SVG picture with a readable width/height or viewBox";
        return nullptr;
    }
    // The stream reads `svg` in place without copying it, so the text has to stay alive until the
    // close below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);  // the loader leaves its stream open
    if (!surface) error = std::string("not a picture SDL_image can draw: ") + IMG_GetError();
    return surface;
}

SDL_Surface* SvgImage::load(const Resources& resources, std::string_view path, int size, std::string& error) {
    try {
        auto bytes = resources.bytes(path);
        return rasterise({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, size, error);
    } catch (const ResourceError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
