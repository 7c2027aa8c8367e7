/*
 * Checks the menu pictures in two independent ways. One test looks up each name of a fixed table
 * in the sprite catalog, compares size and pivot, then draws the picture into a memory surface and
 * judges it by its pixels. The other runs the Python generator into a temporary folder and
 * compares names and bytes with the committed folder. A new picture therefore needs a row in the
 * table as well as a generator that makes it.
 */
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SpriteCatalog.h"
#include "engine/sdl/SpriteTextures.h"
#include "support/EngineFixture.h"
#include "support/SpriteDecode.h"

namespace {

namespace fs = std::filesystem;

// Sizes are in world units, not pixels. The horizontal pivot has no field because the test expects
// 0.5 for every sprite.
struct Contract {
    float w, h;
    float pivotY = 0.5f;  // fraction of the height from the bottom
};

// The player characters stand on their pivot: the feet, 0.14 units above the canvas bottom.
constexpr float kFeet = 14.0f / 320.0f;

// The menus' sprites by name: the screens place them by these sizes.
const std::map<std::string, Contract>& contracts() {
    // Built on the first call and shared by later ones. Rows that give no third value keep the
    // centre pivot of 0.5.
    static const std::map<std::string, Contract> table = {
        {"title_logo", {9, 3}},
        {"start_button", {4.4f, 1.2f}},
        {"panel_large", {12, 7}},
        {"panel_dialog", {8, 4.5f}},
        {"button_blue", {3.6f, 1}},
        {"button_red", {3.6f, 1}},
        {"button_green", {3.6f, 1}},
        {"button_gold", {3.6f, 1}},
        {"button_round", {1.2f, 1.2f}},
        {"icon_back", {0.8f, 0.8f}},
        {"icon_gear", {0.8f, 0.8f}},
        {"icon_formation", {0.8f, 0.8f}},
        {"icon_online", {0.8f, 0.8f}},
        {"icon_pause", {0.8f, 0.8f}},
        {"gauge_bar", {4.2f, 0.4f}},
        {"gauge_knob", {0.5f, 0.7f}},
        {"mute_mark", {0.6f, 0.6f}},
        {"lang_mark", {0.6f, 0.6f}},
        {"fade", {1, 1}},
        {"caption_plate", {6, 1}},
        {"app_icon", {2.56f, 2.56f}},
        {"player01", {2.4f, 3.2f, kFeet}},
        {"player02", {2.4f, 3.2f, kFeet}},
        {"player03", {2.4f, 3.2f, kFeet}},
        {"player_circle", {3.2f, 1}},
        {"stage_button", {2.4f, 2.4f}},
        {"stage_lock", {0.8f, 0.8f}},
        {"stone", {0.7f, 0.7f}},
        {"stone_empty", {0.7f, 0.7f}},
        {"score_plate", {4, 0.9f}},
        {"arrow_left", {0.9f, 0.9f}},
        {"arrow_right", {0.9f, 0.9f}},
        {"slot_frame", {1.4f, 1.4f}},
        {"slot_highlight", {1.4f, 1.4f}},
        {"drag_mark", {1.2f, 1.2f}},
        {"select_cursor", {1.3f, 1.3f}},
        {"panel_detail", {6, 4.2f}},
        {"roster_strip", {12, 1.8f}},
        {"title_far", {17.78f, 10}},
    };
    return table;
}

// The same folder is reached through the catalog as "UI/Menu/" plus the name, so the two spellings
// must change together.
const fs::path kMenuFolder = fs::path(OSTRAL_SOURCE_ASSETS) / "Sprites" / "UI" / "Menu";

// Gives names without their extension, so they compare directly with the table's keys. Subfolders
// are not entered, and a missing folder throws.
std::set<std::string> svgNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".svg") names.insert(e.path().stem().string());
    return names;
}

// Opaque pixels of a sprite drawn by the game's loader at 72 pixels per unit,
// and how many of them touch the picture's border (a stroke cut by the canvas).
struct Drawn {
    bool decoded = false;
    int opaque = 0, onBorder = 0, w = 0, h = 0;
};

// The canvas starts fully transparent, so whatever alpha is found afterwards came from the sprite.
// At 72 pixels per unit a 3.6 by 1 button becomes 259 by 72 pixels, since 259.2 is rounded.
Drawn draw(engine::Engine& engine, const engine::Sprite& sprite) {
    Drawn d;
    d.w = static_cast<int>(std::lround(sprite.size.x * 72));
    d.h = static_cast<int>(std::lround(sprite.size.y * 72));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, d.w, d.h, 32, SDL_PIXELFORMAT_RGBA32);
    // A software renderer draws straight into the surface's memory, so no window is needed and the
    // pixels can be read directly.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        // The inner scope ends the life of the textures before the renderer they were given is
        // destroyed below.
        engine::SpriteTextures textures(renderer, engine);
        textures.setPixelsPerUnit(72);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        if (SDL_Texture* t = testsupport::DecodeNow(textures, sprite)) {
            d.decoded = true;
            // Without blending, the copy carries over the texture's own colour and alpha
            // unchanged.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, t, nullptr, nullptr);
        }
    }
    // SDL may hold draw commands in a queue; presenting flushes them, so the surface is complete
    // before it is read.
    SDL_RenderPresent(renderer);
    const auto* px = static_cast<const Uint8*>(target->pixels);
    // RGBA32 keeps alpha in the fourth byte of a pixel, hence the + 3, and rows are stepped by
    // pitch because they may be padded. Faint smoothed edges, with alpha of 200 or less, do not
    // count.
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x)
            if (px[y * target->pitch + x * 4 + 3] > 200) {
                ++d.opaque;
                if (x == 0 || y == 0 || x == d.w - 1 || y == d.h - 1) ++d.onBorder;
            }
    // The renderer draws on the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return d;
}

// Every picture in the folder is one the screens name, at its agreed size and pivot, and the
// game's SVG loader draws it.
TEST(MenuSprites, EverySpriteHasItsContractSizeAndDraws) {
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    engine::Engine engine(std::move(o));
    auto& catalog = engine::SpriteCatalog::of(engine);

    const auto names = svgNames(kMenuFolder);
    // Looks for pictures without a row; the loop below looks for rows without a picture.
    for (const auto& name : names) EXPECT_TRUE(contracts().count(name)) << name << " is not in the table";
    for (const auto& [name, c] : contracts()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(names.count(name)) << "missing";
        const auto& s = catalog.find("UI/Menu/" + name);
        ASSERT_EQ(s.format, engine::Sprite::Format::Svg);
        EXPECT_NEAR(s.size.x, c.w, 1e-4f);
        EXPECT_NEAR(s.size.y, c.h, 1e-4f);
        EXPECT_NEAR(s.pivot.x, 0.5f, 1e-4f);
        EXPECT_NEAR(s.pivot.y, c.pivotY, 1e-4f);

        auto d = draw(engine, s);
        ASSERT_TRUE(d.decoded);
        // For a 259 by 72 button the limit is 18648 / 20 = 932, so at least 933 opaque pixels are
        // needed.
        EXPECT_GT(d.opaque, d.w * d.h / 20) << "draws almost nothing";
        // Only the fade square and full-canvas backdrops may fill their border.
        if (name != "fade" && name != "title_far") {
            EXPECT_EQ(d.onBorder, 0) << "cut at the canvas edge";
        }
    }
    // Catches trouble that was only logged while the catalog and loader worked through the
    // pictures.
    for (const auto& line : engine.log().captured()) EXPECT_LT(line.level, spdlog::level::warn) << line.text;
}

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as empty.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The committed pictures are what the generator makes: nobody edited an output by hand
// or forgot to run it.
TEST(MenuSprites, TheGeneratorReproducesTheCommittedFiles) {
    testsupport::TempDir dir;
    const fs::path script = fs::path(OSTRAL_SOURCE_ASSETS).parent_path() / "content" / "art" / "make_ui.py";
    // The quotes keep paths with spaces whole in the shell. Only standard output is dropped, so
    // the script's errors still show.
    const std::string cmd = "python3 '" + script.string() + "' '" + dir.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const fs::path made = dir / "UI" / "Menu";
    std::set<std::string> madeFiles, committed;
    for (const auto& e : fs::directory_iterator(made)) madeFiles.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(kMenuFolder)) committed.insert(e.path().filename().string());
    // Full file names are compared here, so a stray file of any type on either side fails.
    EXPECT_EQ(madeFiles, committed);
    for (const auto& f : madeFiles) {
        // Already reported by the set comparison above.
        if (!committed.count(f)) continue;
        // Comparing inside EXPECT_TRUE keeps whole pictures out of the failure message.
        EXPECT_TRUE(contents(made / f) == contents(kMenuFolder / f)) << f << " differs";
    }
}

}  // namespace
