// Rasterises an SVG icon into a square PNG at build time: ostral-icons SVG SIZE PNG.
// The game's window icon is drawn from the same SVG by the same loader, so the
// installed icons and the window's look alike.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/sdl/SvgImage.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    long size = argc == 4 ? std::strtol(argv[2], &end, 10) : 0;
    if (argc != 4 || *end != '\0' || size < 1 || size > 4096) {
        std::fprintf(stderr, "usage: ostral-icons SVG SIZE PNG (SIZE in pixels, 1 to 4096)\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ostral-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    SDL_Surface* picture = engine::SvgImage::rasterise(svg, static_cast<int>(size), error);
    if (!picture) {
        std::fprintf(stderr, "ostral-icons: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::filesystem::path out = argv[3];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    bool written = IMG_SavePNG(picture, out.c_str()) == 0;
    SDL_FreeSurface(picture);
    if (!written) {
        std::fprintf(stderr, "ostral-icons: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}
