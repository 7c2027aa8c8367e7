/*
 * Checks how drawings on disk become sizes, bounds and names in the engine. Tests that need files
 * write them under a temporary resource root before the renderer, catalog or atlas asks for them.
 * Pixel sizes turn into world units at 100 pixels per unit unless a JSON file beside the drawing
 * sets another scale, and that file can also move the pivot.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/RenderComponents.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

class SpriteRendererTest : public testsupport::EngineTest {
protected:
    SpriteRendererTest() {
        // An ofstream does not create missing folders and write() does not check for failure, so
        // the folders must exist first.
        std::filesystem::create_directories(dir_ / "Sprites/Units");
        engine_.resources().addRoot(dir_.path());
        // Lets templates create a SpriteRenderer from its type name.
        engine::registerRenderComponents(engine_.components());
    }
    void write(const std::string& path, const std::string& text) {
        // Binary mode keeps the line-end bytes in the PNG header from being translated on
        // platforms that do so.
        std::ofstream(dir_ / path, std::ios::binary) << text;
    }
    testsupport::TempDir dir_;
};

// A "px" suffix is accepted, percentages give way to the viewBox, whose numbers may be split by
// commas or spaces, and stroke-width must not be mistaken for width. With no usable size the
// parser returns false, and the size is then not compared.
TEST(SpriteCatalogParse, SvgSizeFromWidthHeightOrViewBox) {
    struct Case {
        const char* svg;
        bool ok;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50px">)", true, 200, 50},
        {R"(<?xml version="1.0"?><svg viewBox="0 0 120 300">)", true, 120, 300},
        {R"(<svg viewBox="0,0,80,40" width="100%" height="100%">)", true, 80, 40},
        {R"(<svg stroke-width="3" width="64" height="32">)", true, 64, 32},
        {R"(<svg>)", false, 0, 0},
        {R"(<html></html>)", false, 0, 0},
    };
    for (const auto& c : cases) {
        engine::Vec2 size;
        EXPECT_EQ(engine::SpriteCatalog::parseSvgSize(c.svg, size), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_EQ(size, engine::Vec2(c.w, c.h)) << c.svg;
        }
    }
}

TEST_F(SpriteRendererTest, BoundsFollowSizePivotScaleAndFlip) {
    write("Sprites/Units/tall.svg", R"(<svg width="200" height="400"></svg>)");
    // The pivot is a fraction of the size with y counted from the bottom, so the object's position
    // marks the middle of the lower edge: a height of 4 at y = 1 puts the centre at 1 + 4 / 2 = 3.
    write("Sprites/Units/tall.json", R"({"pivot": [0.5, 0.0]})");
    auto& o = scene().createObject("unit");
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite("Units/tall");
    o.setLocalPosition({3, 1, 0});
    EXPECT_EQ(r.size(), engine::Vec2(2, 4));
    auto b = r.bounds();
    EXPECT_FLOAT_EQ(b.center.x, 3.0f);
    EXPECT_FLOAT_EQ(b.center.y, 3.0f);  // pivot at the feet
    EXPECT_EQ(b.size, engine::Vec2(2, 4));

    // A negative scale mirrors the sprite, but the bounds keep a positive size: 2 x 4 becomes 1 x
    // 2. The lower edge stays at y = 1 because scaling happens around the pivot.
    o.setLocalScale({-0.5f, 0.5f, 1});
    b = r.bounds();
    EXPECT_FLOAT_EQ(b.size.x, 1.0f);
    EXPECT_FLOAT_EQ(b.size.y, 2.0f);
    EXPECT_FLOAT_EQ(b.min().y, 1.0f);
}

TEST_F(SpriteRendererTest, FlipXMirrorsAnOffCentrePivot) {
    write("Sprites/arm.svg", R"(<svg viewBox="0 0 100 100"></svg>)");
    write("Sprites/arm.json", R"({"pivot": [0.0, 0.5]})");
    auto& r = scene().createObject("arm").addComponent<engine::SpriteRenderer>();
    r.setSprite("arm");
    EXPECT_FLOAT_EQ(r.bounds().center.x, 0.5f);
    // The pivot is on the left edge of a sprite one unit wide, so flipping swings the centre from
    // 0.5 to -0.5 around it.
    r.setFlipX(true);
    EXPECT_FLOAT_EQ(r.bounds().center.x, -0.5f);
}

TEST_F(SpriteRendererTest, PngSizeAndPixelsPerUnit) {
    // A PNG header is enough for the size: 8-byte signature, IHDR length and type, 64 x 32.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24);
    write("Sprites/icon.png", png);
    // The header string needs its explicit length of 24, as it holds zero bytes that would end a
    // plain C string. At 32 pixels per unit, 64 x 32 becomes 2 x 1.
    write("Sprites/icon.json", R"({"pixelsPerUnit": 32})");
    const auto& s = engine::SpriteCatalog::of(engine_).find("icon");
    EXPECT_EQ(s.format, engine::Sprite::Format::Png);
    EXPECT_EQ(s.size, engine::Vec2(2, 1));
}

TEST_F(SpriteRendererTest, MissingSpriteIsNamedOnceAndGetsAPlaceholder) {
    auto& r = scene().createObject("ghost").addComponent<engine::SpriteRenderer>();
    r.setSprite("Units/nothing");
    EXPECT_EQ(r.size(), engine::Vec2(1, 1));
    EXPECT_FALSE(r.spriteInfo().found());
    // One more lookup of the missing name, after size() and spriteInfo(), which must not log a
    // second line.
    r.bounds();
    int lines = 0;
    for (const auto& l : engine_.log().captured())
        if (l.text.find("Units/nothing") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(SpriteRendererTest, PaletteSuffixKeepsTheDrawingsSize) {
    write("Sprites/Units/tall.svg", R"(<svg width="100" height="300"></svg>)");
    std::filesystem::create_directories(dir_ / "Sprites/Palettes");
    // The size still comes from the base drawing, 100 x 300 giving 1 x 3, while the palette only
    // adds a suffix to the resolved name.
    write("Sprites/Palettes/shadow.css", ".main{fill:#555}");
    auto& r = scene().createObject("enemy").addComponent<engine::SpriteRenderer>();
    r.setSprite("Units/tall");
    r.setPalette("shadow");
    EXPECT_EQ(r.resolvedName(), "Units/tall@shadow");
    EXPECT_EQ(r.spriteInfo().palette, "shadow");
    EXPECT_EQ(r.spriteInfo().baseName, "Units/tall");
    EXPECT_EQ(r.size(), engine::Vec2(1, 3));
    EXPECT_FALSE(engine_.log().contains("palette file"));
}

TEST_F(SpriteRendererTest, TemplateFieldsReachTheComponent) {
    write("Sprites/Units/tall.svg", R"(<svg width="100" height="100"></svg>)");
    // The extra brace level makes "components" an array holding one object. The colour has three
    // numbers, so its alpha is expected to be 1.
    nlohmann::json def = {{"name", "u"},
                          {"components",
                           {{{"type", "SpriteRenderer"},
                             {"sprite", "Units/tall"},
                             {"palette", "shadow"},
                             {"color", {1, 0.5, 0.25}},
                             {"flipX", true},
                             {"sortingOrder", 3},
                             {"enabled", false}}}}};
    auto& o = engine_.templates().instantiate(scene(), def, "test");
    auto* r = o.getComponent<engine::SpriteRenderer>();
    // ASSERT ends the test here, before a null pointer would be dereferenced below.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite(), "Units/tall");
    EXPECT_EQ(r->palette(), "shadow");
    EXPECT_EQ(r->color(), (engine::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingOrder(), 3);
    EXPECT_FALSE(r->enabled());
}

}  // namespace

namespace {

class SpriteAtlasTest : public testsupport::EngineTest {};

TEST_F(SpriteAtlasTest, ShortNamesResolveInsideTheFolder) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Sprites/Icons");
    std::ofstream(dir / "Sprites/Icons/pd0100200.svg") << R"(<svg width="120" height="120"></svg>)";
    engine_.resources().addRoot(dir.path());
    // A plain JSON string converts to an atlas for that folder. spriteName only joins the names,
    // while has() tells whether the sprite exists; an atlas without a folder returns the name
    // unchanged.
    auto atlas = nlohmann::json("Icons").get<engine::SpriteAtlas>();
    EXPECT_EQ(atlas.spriteName("pd0100200"), "Icons/pd0100200");
    EXPECT_TRUE(atlas.has(engine_, "pd0100200"));
    EXPECT_FALSE(atlas.has(engine_, "pd0100201"));
    EXPECT_EQ(engine::SpriteAtlas().spriteName("x"), "x");
}

}  // namespace
