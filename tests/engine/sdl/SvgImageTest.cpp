/*
 * Rasterises small SVG texts with SvgImage and checks the pixels of the result, or the null
 * surface and error text when nothing can be drawn.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/sdl/SvgImage.h"
#include "support/EngineFixture.h"

namespace {

// Red on the left half, nothing on the right.
constexpr const char* kHalfRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/></svg>)";

// Copies four bytes per pixel, so the surface must be 32-bit. Rows are pitch bytes apart, which
// may exceed the width's own bytes.
SDL_Color pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, sizeof v);
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Samples lie mid-half, away from the blended edge: at size 32, x is 8 and 24 while the edge is at
// 16. The caller frees the surface.
TEST(SvgImageTest, DrawsThePictureAtTheAskedSize) {
    for (int size : {32, 64, 256}) {
        std::string error;
        SDL_Surface* s = engine::SvgImage::rasterise(kHalfRed, size, error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        SDL_Color left = pixel(s, size / 4, size / 2), right = pixel(s, size * 3 / 4, size / 2);
        EXPECT_EQ(left.r, 255);
        EXPECT_EQ(left.g, 0);
        EXPECT_EQ(left.a, 255);
        EXPECT_EQ(right.a, 0);
        SDL_FreeSurface(s);
    }
}

// The error is cleared before each text, so an earlier message cannot pass for a new one.
TEST(SvgImageTest, WhatCannotBeDrawnIsAnErrorNamingIt) {
    testsupport::TempDir dir;
    engine::Resources resources(dir.path());
    std::string error;
    EXPECT_EQ(engine::SvgImage::load(resources, "Sprites/none.svg", 32, error), nullptr);
    EXPECT_NE(error.find("Sprites/none.svg"), std::string::npos) << error;
    for (const char* text : {"not a picture", "", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)"}) {
        error.clear();
        EXPECT_EQ(engine::SvgImage::rasterise(text, 32, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
