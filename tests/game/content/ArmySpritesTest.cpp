#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/SpriteCatalog.h"
#include "engine/sdl/SpriteTextures.h"
#include "support/EngineFixture.h"
#include "support/SpriteDecode.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSprites = fs::path(OSTRAL_SOURCE_ASSETS) / "Sprites";

struct Case {
    std::string name;
    float w, h;
    float pivotX, pivotY;  // fractions of the size from the bottom-left corner
    bool twoLooks;         // drawn in palette classes, so "@shadow" gives the enemy look
};

std::vector<std::string> rosterCodes() {
    std::vector<std::string> codes;
    for (const char* place : {"01", "02", "03"})
        for (int unit = 2; unit <= 8; ++unit) codes.push_back(place + std::string("00") + std::to_string(unit));
    return codes;
}

// The armies' sprites: the figure parts share one 1.2-unit canvas with the feet at (0.6, 0.06)
// and the shoulder at (0.55, 0.51); bases and bosses stand on the ground 0.08 above their bottom.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const auto& code : rosterCodes()) {
        const std::string unit = "Units/" + code + "/";
        all.push_back({unit + "body", 1.2f, 1.2f, 0.5f, 0.05f, true});
        all.push_back({unit + "head", 1.2f, 1.2f, 0.5f, 0.475f, true});
        all.push_back({unit + "arm", 1.2f, 1.2f, 0.4583f, 0.425f, true});
        all.push_back({unit + "weapon", 1.2f, 1.2f, 0.4583f, 0.425f, true});
        all.push_back({"Icons/pd" + code + "00", 1.2f, 1.2f, 0.5f, 0.5f, true});
        all.push_back({"Icons/pd" + code + "01", 1.2f, 1.2f, 0.5f, 0.5f, false});
    }
    for (const char* code : {"01001", "02001", "03001"})
        for (const char* part : {"/base", "/ruin"})
            all.push_back({std::string("Units/") + code + part, 3.2f, 4.4f, 0.5f, 0.0182f, true});
    for (const char* code : {"01009", "02009", "03009"})
        for (const char* part : {"/base", "/ruin"})
            all.push_back({std::string("Units/") + code + part, 3.8f, 5.2f, 0.5f, 0.0154f, true});
    // The later milestone bosses, each larger than the last.
    struct Boss {
        const char* number;
        float w, h;
    };
    for (const char* place : {"01", "02", "03"})
        for (Boss b : {Boss{"010", 4.2f, 5.8f}, Boss{"011", 4.6f, 6.4f}, Boss{"012", 5.0f, 7.0f}})
            for (const char* part : {"/base", "/ruin"})
                all.push_back({std::string("Units/") + place + b.number + part, b.w, b.h, 0.5f, 0.08f / b.h, true});
    all.push_back({"Weapons/fire_arrow", 0.6f, 0.16f, 0.5f, 0.5f, false});
    all.push_back({"Weapons/poison_dart", 0.5f, 0.14f, 0.5f, 0.5f, false});
    all.push_back({"Weapons/fire_bomb", 0.36f, 0.42f, 0.5f, 0.5f, false});
    all.push_back({"Weapons/spore_ball", 0.36f, 0.36f, 0.5f, 0.5f, false});
    all.push_back({"Effects/area_02", 2.0f, 0.8f, 0.5f, 0.5f, false});
    all.push_back({"Effects/area_03", 2.0f, 0.8f, 0.5f, 0.5f, false});
    return all;
}

bool hasStyleBlock(const std::string& name) {
    std::ifstream in(kSprites / (name + ".svg"));
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return text.find("<style>") != std::string::npos;
}

// Each sprite is found by the engine's catalog at the size and pivot the templates place it by,
// and the game's loader draws it in both looks (a drawing the loader rejects is logged and null).
TEST(ArmySprites, EverySpriteHasItsSizeAndPivotAndDrawsInEachLook) {
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    engine::Engine engine(std::move(o));
    auto& catalog = engine::SpriteCatalog::of(engine);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        engine::SpriteTextures textures(renderer, engine);
        textures.setPixelsPerUnit(72);
        for (const auto& c : cases()) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(fs::exists(kSprites / (c.name + ".svg"))) << "not drawn";
            std::vector<std::string> looks = {c.name};
            if (c.twoLooks) {
                EXPECT_TRUE(hasStyleBlock(c.name)) << "no palette classes to swap";
                looks.push_back(c.name + "@shadow");
            }
            for (const auto& look : looks) {
                const auto& s = catalog.find(look);
                ASSERT_EQ(s.format, engine::Sprite::Format::Svg) << look;
                EXPECT_NEAR(s.size.x, c.w, 1e-4f) << look;
                EXPECT_NEAR(s.size.y, c.h, 1e-4f) << look;
                EXPECT_NEAR(s.pivot.x, c.pivotX, 1e-4f) << look;
                EXPECT_NEAR(s.pivot.y, c.pivotY, 1e-4f) << look;
                EXPECT_NE(testsupport::DecodeNow(textures, s), nullptr) << look << " does not draw";
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    for (const auto& line : engine.log().captured()) EXPECT_LT(line.level, spdlog::level::warn) << line.text;
}

nlohmann::json sidecar(const std::string& code, const std::string& part) {
    std::ifstream in(kSprites / "Units" / code / (part + ".json"));
    return nlohmann::json::parse(in);
}

// One set of clips moves every unit: each part's pivot and joint are the Squire's.
TEST(ArmySprites, EveryUnitsPartsMeetAtTheSameJoints) {
    for (const auto& code : rosterCodes()) {
        for (const char* part : {"body", "head", "arm", "weapon"}) {
            SCOPED_TRACE(code + "/" + part);
            const auto expected = sidecar("01002", part), got = sidecar(code, part);
            EXPECT_EQ(got.at("pivot"), expected.at("pivot"));
            EXPECT_EQ(got.at("joint"), expected.at("joint"));
        }
    }
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The committed unit, icon, shot and effect files are what make_sprites.py writes: none was edited
// by hand, left over from an older drawing, or forgotten when the generator changed.
TEST(ArmySprites, TheGeneratorReproducesTheCommittedFiles) {
    testsupport::TempDir dir;
    const fs::path script = fs::path(OSTRAL_SOURCE_ASSETS).parent_path() / "content" / "art" / "make_sprites.py";
    const std::string cmd = "python3 '" + script.string() + "' '" + dir.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::set<std::string> made;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), dir.path()).string();
        made.insert(rel);
        EXPECT_TRUE(contents(e.path()) == contents(kSprites / rel)) << rel << " differs from the committed file";
    }
    for (const char* folder : {"Units", "Icons", "Weapons", "Effects", "Palettes"}) {
        for (const auto& e : fs::recursive_directory_iterator(kSprites / folder)) {
            if (!e.is_regular_file()) continue;
            const std::string rel = fs::relative(e.path(), kSprites).string();
            EXPECT_TRUE(made.count(rel)) << rel << " is committed but not made by the generator";
        }
    }
}

}  // namespace
