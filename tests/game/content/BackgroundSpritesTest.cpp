#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SpriteCatalog.h"
#include "engine/sdl/SpriteTextures.h"
#include "support/EngineFixture.h"
#include "support/SpriteDecode.h"

namespace {

namespace fs = std::filesystem;

// A background set's layers as the battle stacks them: every layer 48 units wide (the near
// layer's width sets the scroll range) and placed at the origin, its pivot putting its bottom
// edge at `bottom`.
struct Layer {
    const char* name;
    float h;
    float bottom;
};
constexpr Layer kLayers[] = {{"far", 10.0f, -5.0f}, {"middle", 6.0f, -2.0f}, {"near", 6.6f, -5.0f}};
constexpr float kWidth = 48.0f;
constexpr int kSets = 9;
// The deepest a unit enters the field: the near layer's ground must be solid from here down.
constexpr float kFieldBack = 1.2f;
// 10 pixels per unit draws every layer at a whole number of pixels, so the loader scales it exactly.
constexpr int kPixelsPerUnit = 10;

const fs::path kFolder = fs::path(OSTRAL_SOURCE_ASSETS) / "Sprites" / "Backgrounds";

std::string setName(int set) { return (set < 10 ? "0" : "") + std::to_string(set); }

// The alpha of every pixel of a sprite drawn by the game's loader.
std::vector<Uint8> alpha(engine::Engine& engine, const engine::Sprite& sprite, int& w, int& h) {
    w = static_cast<int>(std::lround(sprite.size.x * kPixelsPerUnit));
    h = static_cast<int>(std::lround(sprite.size.y * kPixelsPerUnit));
    std::vector<Uint8> out;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        engine::SpriteTextures textures(renderer, engine);
        textures.setPixelsPerUnit(kPixelsPerUnit);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        if (SDL_Texture* t = testsupport::DecodeNow(textures, sprite)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, t, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            const auto* px = static_cast<const Uint8*>(target->pixels);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) out.push_back(px[y * target->pitch + x * 4 + 3]);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return out;
}

// The game's sprites, read from the source tree.
class BackgroundSprites : public ::testing::Test {
protected:
    static engine::EngineOptions sourceAssets() {
        engine::EngineOptions o;
        o.assetsRoot = OSTRAL_SOURCE_ASSETS;
        o.logToStderr = false;
        return o;
    }
    engine::Engine engine{sourceAssets()};
};

// Pixels of rows [y0, y1) (from the top) that are not fully opaque.
int holes(const std::vector<Uint8>& a, int w, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) n += a[static_cast<std::size_t>(y * w + x)] < 250;
    return n;
}

// Every set has its three layers at the agreed sizes and pivots, and they draw what the battle
// needs: a sky behind the whole view, something above the field in the middle layer, and solid
// ground under every place a unit can stand, across the whole width.
TEST_F(BackgroundSprites, EverySetHasItsThreeLayersAtTheirSizesAndPivots) {
    auto& catalog = engine::SpriteCatalog::of(engine);

    for (int set = 1; set <= kSets; ++set) {
        for (const Layer& layer : kLayers) {
            const std::string name = "Backgrounds/" + setName(set) + "/" + layer.name;
            SCOPED_TRACE(name);
            const auto& s = catalog.find(name);
            ASSERT_EQ(s.format, engine::Sprite::Format::Svg);
            const float want[] = {kWidth, layer.h, 0.5f, -layer.bottom / layer.h};
            const float got[] = {s.size.x, s.size.y, s.pivot.x, s.pivot.y};
            const char* what[] = {"width", "height", "pivot x", "pivot y"};
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what[i];

            int w = 0, h = 0;
            const auto a = alpha(engine, s, w, h);
            ASSERT_EQ(a.size(), static_cast<std::size_t>(w * h)) << "not drawn";
            const float top = layer.bottom + layer.h;
            if (std::string(layer.name) == "far") {
                EXPECT_EQ(holes(a, w, 0, h), 0) << "the sky has holes";
            } else if (std::string(layer.name) == "middle") {
                // the part above the near layer's top is what shows
                const int visible = static_cast<int>((top - 1.6f) * kPixelsPerUnit);
                EXPECT_LT(holes(a, w, 0, visible), w * visible * 9 / 10) << "draws almost nothing above the field";
            } else {
                const int back = static_cast<int>(std::ceil((top - kFieldBack) * kPixelsPerUnit));
                EXPECT_EQ(holes(a, w, back, h), 0) << "the ground has holes";
            }
        }
    }
    for (const auto& line : engine.log().captured()) EXPECT_LT(line.level, spdlog::level::warn) << line.text;
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> files(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), folder).string());
    return out;
}

// The committed layers are what the generator makes: nobody edited an output by hand or
// forgot to run it.
TEST_F(BackgroundSprites, TheGeneratorReproducesTheCommittedFiles) {
    testsupport::TempDir dir;
    const fs::path script = fs::path(OSTRAL_SOURCE_ASSETS).parent_path() / "content" / "art" / "make_backgrounds.py";
    const std::string cmd = "python3 '" + script.string() + "' '" + dir.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const fs::path made = dir / "Backgrounds";
    const auto madeFiles = files(made);
    EXPECT_EQ(madeFiles, files(kFolder));
    for (const auto& f : madeFiles) EXPECT_TRUE(contents(made / f) == contents(kFolder / f)) << f << " differs";
}

}  // namespace
