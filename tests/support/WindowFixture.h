#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A picture read back from a PNG, as RGBA bytes.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return;
        // Converted so that each pixel is four bytes in the order R, G, B, A on either endianness,
        // which at() relies on.
        surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    SDL_Color at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. Neither the surface nor
        // the range is checked: call it only when loaded() holds and x and y are inside the
        // picture.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Distinct colours, counted on a grid (a blank picture has one).
    int colours(int step = 4) const {
        // Alpha is left out of the key, and step must be above zero. A picture that failed to load
        // has size 0 by 0 and gives 0 colours.
        std::set<Uint32> seen;
        for (int y = 0; y < height(); y += step)
            for (int x = 0; x < width(); x += step) {
                SDL_Color c = at(x, y);
                seen.insert(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        return static_cast<int>(seen.size());
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Each channel is compared on its own and the limit is inclusive: with the default tolerance, red
// 243 matches 255 but 242 does not.
inline bool near(SDL_Color c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Options of an engine that draws the shipped assets into a window of the
// given size (1280 x 720 unless told) with no display and no sound device.
inline engine::EngineOptions GameWindowOptions(int width = 1280, int height = 720) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    engine::SdlWindowOptions w;
    w.audio = false;
    w.width = width;
    w.height = height;
    o.backend = std::make_unique<engine::SdlBackend>(w);
    return o;
}

// An engine drawing into an SDL window in memory (no display needed) with
// a scene "Test" holding a main camera, and a private asset folder.
class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    WindowTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::EngineOptions o;
        o.logToStderr = false;
        engine::SdlWindowOptions w;
        w.width = kWidth;
        w.height = kHeight;
        w.audio = false;
        o.backend = std::make_unique<engine::SdlBackend>(w);
        engine_ = std::make_unique<engine::Engine>(std::move(o));
        engine_->resources().addRoot(dir_.path());
        engine_->scenes().registerScene("Test", [](engine::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.setTag(engine::Camera::kMainTag);
            cam.addComponent<engine::Camera>().setBackgroundColor({0, 0, 0, 1});
        });
        engine_->scenes().loadNow("Test");
    }

    engine::Scene& scene() { return *engine_->scene(); }
    engine::SdlBackend& window() { return static_cast<engine::SdlBackend&>(engine_->backend()); }
    void write(const std::string& path, const std::string& text) {
        auto file = dir_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A square sprite, `units` wide, filled with `fill` through the class `.main`.
    void square(const std::string& name, const std::string& fill, float units = 1.0f) {
        int px = static_cast<int>(units * 100);
        write("Sprites/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(px) +
                                              "\" height=\"" + std::to_string(px) + "\"><style>.main{fill:" + fill +
                                              "}</style><rect class=\"main\" x=\"0\" y=\"0\" width=\"" +
                                              std::to_string(px) + "\" height=\"" + std::to_string(px) + "\"/></svg>");
    }
    // One frame, then the window's picture.
    std::unique_ptr<Picture> shoot() {
        engine_->runFrame();
        auto file = dir_ / "shot.png";
        EXPECT_TRUE(window().saveScreenshot(scene(), file));
        return std::make_unique<Picture>(file);
    }
    // Screen pixel of a world point in the 10-unit-high view at the origin.
    static SDL_Point pixelOf(float x, float y) {
        float ppu = kHeight / 10.0f;
        return {static_cast<int>(kWidth / 2 + x * ppu), static_cast<int>(kHeight / 2 - y * ppu)};
    }

    // Declared before engine_, so the engine is destroyed first and the asset folder is removed
    // after it.
    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
