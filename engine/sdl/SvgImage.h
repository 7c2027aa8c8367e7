#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class Resources;

// An SVG picture rasterised by SDL_image at a chosen size, for pictures
// drawn outside a scene (the window's icon, icon files written by the build).
class SvgImage {
public:
    // A new surface of `size` pixels (the picture's aspect ratio kept), which
    // the caller frees with SDL_FreeSurface; nullptr, with the reason in
    // `error`, when SDL_image cannot draw `svg`.
    static SDL_Surface* rasterise(std::string_view svg, int size, std::string& error);
    // The same for the resource at `path` (a missing one is an error too).
    static SDL_Surface* load(const Resources& resources, std::string_view path, int size, std::string& error);
};

}  // namespace engine
