/*
 * Renders small scenes in a window and checks the result by reading pixels back and by looking at
 * the renderer's counters and caches. Tests write SVG files, place sprites, labels or particles,
 * and then run a frame or take a screenshot, which they probe at points converted from world to
 * pixel positions. The cache tests depend on how many frames have run, because pictures are kept,
 * replaced or dropped according to what earlier frames drew. The remaining tests cover broken
 * input: a missing or truncated picture and a font that cannot be found.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/ParticleSystem.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/sdl/SceneRenderer.h"
#include "support/WindowFixture.h"

namespace {

using testsupport::near;

class SceneRendererTest : public testsupport::WindowTest {
protected:
    // One name serves as both object name and picture name, so the picture has to be written under
    // it first.
    engine::SpriteRenderer& sprite(const std::string& name, engine::Vec3 at) {
        auto& o = scene().createObject(name);
        o.setLocalPosition(at);
        auto& r = o.addComponent<engine::SpriteRenderer>();
        r.setSprite(name);
        return r;
    }
    // A picture with soft edges and a shape that shows a turn or a mirror.
    void arrow(const std::string& name) {
        write("Sprites/" + name + ".svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60"><path d="M5 20 L80 20 L80 5 )"
              R"(L115 30 L80 55 L80 40 L5 40 Z" fill="#e08020" fill-opacity="0.8" stroke="#203080" )"
              R"(stroke-width="3"/></svg>)");
    }
};

TEST_F(SceneRendererTest, ScreenshotHasTheWindowSizeAndShowsTheSprite) {
    square("red", "#ff0000", 2.0f);
    sprite("red", {0, 0, 0});
    auto pic = shoot();
    ASSERT_TRUE(pic->loaded());
    EXPECT_EQ(pic->width(), kWidth);
    EXPECT_EQ(pic->height(), kHeight);
    EXPECT_GE(pic->colours(), 2);
    auto c = pixelOf(0, 0);
    EXPECT_TRUE(near(pic->at(c.x, c.y), 255, 0, 0));
    EXPECT_TRUE(near(pic->at(2, 2), 0, 0, 0));  // the camera's background
    auto out = pixelOf(1.3f, 0);                // just outside the 2-unit square
    EXPECT_TRUE(near(pic->at(out.x, out.y), 0, 0, 0));
}

TEST_F(SceneRendererTest, NearerZIsDrawnLastAndSortingOrderBreaksTies) {
    // Two separate overlaps: at x 0 the depths differ, at x 3 they are equal and just the sorting
    // order can decide.
    square("red", "#ff0000");
    square("blue", "#0000ff");
    square("green", "#00ff00");
    sprite("red", {0, 0, 1});
    sprite("blue", {0, 0, 0});  // nearer: on top
    auto& a = sprite("green", {3, 0, 0});
    auto& b = sprite("red", {3, 0, 0});
    // Green is created first yet has the higher order, so drawing in order of creation would put
    // red on top and fail the test.
    a.setSortingOrder(2);  // same z: the higher order is drawn later
    b.setSortingOrder(1);
    auto pic = shoot();
    auto c = pixelOf(0, 0);
    EXPECT_TRUE(near(pic->at(c.x, c.y), 0, 0, 255));
    auto d = pixelOf(3, 0);
    EXPECT_TRUE(near(pic->at(d.x, d.y), 0, 255, 0));
}

TEST_F(SceneRendererTest, TintPaletteAndCameraMoveTheLook) {
    square("white", "#ffffff");
    write("Sprites/Palettes/night.css", ".main{fill:#0000ff}");
    sprite("white", {-3, 0, 0}).setColor({0, 1, 0, 1});
    sprite("white", {3, 0, 0}).setPalette("night");
    scene().findByName("Main Camera")->setLocalPosition({1, 0, 0});
    auto pic = shoot();
    // With the camera at x 1, things appear one unit further left: the sprite at -3 is looked for
    // at -4 and the one at 3 is looked for at 2.
    auto t = pixelOf(-4, 0), p = pixelOf(2, 0);
    EXPECT_TRUE(near(pic->at(t.x, t.y), 0, 255, 0));
    EXPECT_TRUE(near(pic->at(p.x, p.y), 0, 0, 255));
}

TEST_F(SceneRendererTest, MissingPictureDrawsAPlaceholderAndNamesIt) {
    sprite("Units/absent", {0, 0, 0});
    auto pic = shoot();
    EXPECT_GE(pic->colours(), 2);
    EXPECT_TRUE(engine_->log().contains("Units/absent"));
    // The placeholder counts as a drawn sprite.
    EXPECT_EQ(window().sceneRenderer().lastFrame().sprites, 1);
}

TEST_F(SceneRendererTest, LabelIsDrawnAndItsPictureKeptUntilTheTextChanges) {
    auto& o = scene().createObject("label");
    auto& l = o.addComponent<engine::TextLabel>();
    l.setText("ステージ7 Stage");
    l.setFontSize(1.0f);
    auto pic = shoot();
    EXPECT_GE(pic->colours(1), 3);  // glyphs are smoothed
    auto& cache = window().sceneRenderer().labels();
    // Copied as a number before the changes. The colour change must leave it alone, while the new
    // text must raise it by exactly one.
    auto renders = cache.renders();
    engine_->runFrame();
    l.setColor({1, 0, 0, 1});  // colour is applied when drawing
    engine_->runFrame();
    EXPECT_EQ(cache.renders(), renders);
    l.setText("ステージ8 Stage");
    engine_->runFrame();
    EXPECT_EQ(cache.renders(), renders + 1);
    o.setActive(false);
    engine_->runFrame();
    // A label that is no longer drawn gives up its picture; the cache does not wait for the object
    // to be destroyed.
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SceneRendererTest, ParticlesAreDrawn) {
    auto& o = scene().createObject("sparks");
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.settings().burstCount = 20;
    ps.settings().startSize = 0.5f;
    ps.settings().startColor = {1, 1, 0, 1};
    // Same as the start colour, so the particles stay yellow at whatever age the picture catches
    // them.
    ps.settings().endColor = {1, 1, 0, 1};
    ps.play();
    engine_->runFrame();
    auto pic = shoot();
    EXPECT_GT(window().sceneRenderer().lastFrame().particles, 0);
    EXPECT_GE(pic->colours(1), 2);
}

TEST_F(SceneRendererTest, SvgIsRasterisedAgainWhenTheWindowSizeChanges) {
    square("red", "#ff0000");
    sprite("red", {0, 0, 0});
    engine_->runFrame();
    // Taken by value before the resize, since the getter gives the new figure afterwards.
    float before = window().sceneRenderer().sprites().pixelsPerUnit();
    SDL_SetWindowSize(window().window(), kWidth * 2, kHeight * 2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event is put into the queue by hand so that the next frame has a size change to handle.
    SDL_PushEvent(&e);
    engine_->runFrame();
    EXPECT_EQ(window().pixelHeight(), kHeight * 2);
    // The scale follows the window: twice the height gives twice the pixels for each world unit.
    EXPECT_FLOAT_EQ(window().sceneRenderer().sprites().pixelsPerUnit(), before * 2);
}

// The largest difference of any channel between two pictures of one size.
int largestDifference(const testsupport::Picture& a, const testsupport::Picture& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            SDL_Color p = a.at(x, y), q = b.at(x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return most;
}

TEST_F(SceneRendererTest, KeptTurnedAndMirroredPicturesLookAsADirectTurnedCopy) {
    arrow("arrow");
    // A grey backdrop further away puts something other than black behind the soft,
    // half-transparent edges, where a wrong blend would show.
    square("grey", "#808080", 10.0f);
    sprite("grey", {0, 0, 5});
    struct Case {
        engine::Vec3 at;
        float degrees;
        float scaleX;
    } cases[] = {{{-2.5f, 1.5f, 0}, 30.0f, 1},
                 {{2.5f, 1.5f, 0}, 0.0f, -1},
                 {{-2.5f, -1.5f, 0}, -12.5f, -1},
                 {{2.5f, -1.5f, 0}, 135.0f, 1}};
    // The cases cover a turn, a mirror, both together with a negative angle, and a turn past 90
    // degrees.
    for (const auto& c : cases) {
        auto& o = sprite("arrow", c.at).gameObject();
        o.setLocalRotation(c.degrees);
        o.setLocalScale({c.scaleX, 1, 1});
    }
    // Each turn is drawn directly until it has been seen twice, then kept.
    auto direct = shoot();
    EXPECT_EQ(window().sceneRenderer().turned().size(), 0u);
    engine_->runFrame();
    auto kept = shoot();
    // One kept picture for each of the four arrows; the unturned backdrop adds none.
    EXPECT_EQ(window().sceneRenderer().turned().size(), 4u);
    // Guards the comparison below, as two empty pictures would also agree.
    EXPECT_GE(direct->colours(1), 4);
    // Drawing from a kept picture may round differently, so a small difference per channel is
    // allowed.
    EXPECT_LE(largestDifference(*direct, *kept), 3);
}

TEST_F(SceneRendererTest, ASpriteIsRasterisedAtTheSizeItStaysDrawnAt) {
    square("red", "#ff0000");
    square("blue", "#0000ff");
    auto& still = sprite("red", {-2, 0, 0});
    still.gameObject().setLocalScale({2.5f, 2.5f, 1});
    auto& pulsing = sprite("blue", {2, 0, 0});
    auto& textures = window().sceneRenderer().sprites();
    bool exact = false;
    for (int i = 0; i < 3 * engine::SpriteTextures::kSettleFrames; ++i) {
        // The scale grows by 0.05 on each pass, so this sprite never holds one size long enough to
        // settle.
        pulsing.gameObject().setLocalScale({1.0f + 0.05f * float(i), 1.0f + 0.05f * float(i), 1});
        shoot();
    }
    const int own = static_cast<int>(std::lround(textures.pixelsPerUnit()));  // a 1-unit square
    // Drawn at 2.5 times from the start: one picture of that size.
    auto* red = textures.pick(still.spriteInfo(), own * 5 / 2, own * 5 / 2, 1000, exact);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(exact);
    EXPECT_EQ(red->width, own * 5 / 2);
    // A size that changes every frame keeps the first picture, scaled.
    const int now = static_cast<int>(std::lround(float(own) * 2.15f));
    auto* blue = textures.pick(pulsing.spriteInfo(), now, now, 1000, exact);
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(exact);
    // One picture per sprite: red at its drawn size and blue at its first size.
    EXPECT_EQ(textures.size(), 2u);
    // Once it holds still, it gets a picture of its own size.
    for (int i = 0; i < engine::SpriteTextures::kSettleFrames + 1; ++i) shoot();
    blue = textures.pick(pulsing.spriteInfo(), now, now, 1000, exact);
    EXPECT_TRUE(exact);
    // The new blue picture joins the two already held; the earlier one has not been dropped yet.
    EXPECT_EQ(textures.size(), 3u);
}

TEST_F(SceneRendererTest, TheFirstFrameDoesNotWaitForALargeDrawingAndTheNextDrawsIt) {
    // The last piece needs the longer raw string delimiter because url(#g) is followed by a quote,
    // which would end a plain raw string early.
    write("Sprites/wide.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="1000"><defs><linearGradient id="g" )"
          R"(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1000"><stop offset="0%" stop-color="#6fa8ec"/>)"
          R"(<stop offset="100%" stop-color="#f6ead0"/></linearGradient></defs><rect width="4000" height="1000" )"
          R"svg(fill="url(#g)"/></svg>)svg");
    sprite("wide", {0, 0, 0});
    engine_->runFrame();
    const auto& first = window().sceneRenderer().lastFrame();
    // Either outcome is allowed: a quick rasterisation is drawn at once, a slow one is counted as
    // pending. The sprite must appear in exactly one of the two.
    EXPECT_EQ(first.sprites + first.pending, 1);
    engine_->runFrame();
    EXPECT_EQ(window().sceneRenderer().lastFrame().sprites, 1);
    EXPECT_EQ(window().sceneRenderer().lastFrame().pending, 0);
}

TEST_F(SceneRendererTest, ACutShortSvgIsNamedAndDrawnAsThePlaceholder) {
    const std::string whole =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" )"
        R"(fill="#00ff00"/></svg>)";
    // The text has 118 characters, so 59 + 8 = 67 are kept. The root's opening tag is then
    // complete and the cut falls inside the rect tag; editing the text moves that point.
    write("Sprites/cut.svg", whole.substr(0, whole.size() / 2 + 8));
    sprite("cut", {0, 0, 0});
    auto pic = shoot();
    EXPECT_TRUE(engine_->log().contains("cut short"));
    EXPECT_EQ(window().sceneRenderer().lastFrame().placeholders, 1);
    auto c = pixelOf(0, 0);
    // Green would mean that the incomplete drawing had been rendered after all.
    EXPECT_FALSE(near(pic->at(c.x, c.y), 0, 255, 0));
}

TEST_F(SceneRendererTest, TheLogNamesTheRendererSdlMade) {
    EXPECT_TRUE(window().softwareRenderer());
    EXPECT_EQ(window().rendererName(), "software");
    EXPECT_TRUE(engine_->log().contains("software renderer 'software'"));
}

// Needs no window, as it tests the text check alone. Ending in "/>" is enough only when that
// closes the root itself, so a file cut after a complete child is not whole, while white space
// after the end is accepted.
TEST(SpriteCatalogParse, AnSvgIsWholeWhenItClosesItsRoot) {
    struct Case {
        const char* svg;
        bool whole;
    } cases[] = {
        {R"(<svg width="2" height="2"><rect/></svg>)", true},
        {"<svg width=\"2\" height=\"2\"><rect/></svg>\n  \n", true},
        {R"(<svg width="2" height="2"/>)", true},
        {R"(<svg width="2" height="2"><rect/></sv)", false},
        {R"(<svg width="2" height="2"><rect/>)", false},
        {R"(<svg width="2" height="2"><rect/><g/>)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::SpriteCatalog::closesSvg(c.svg), c.whole) << c.svg;
}

}  // namespace

namespace {

class MissingFontTest : public testsupport::WindowTest {};

TEST_F(MissingFontTest, ABadFontSettingIsNamedOnceAndLabelsAreSkipped) {
    // The setting is declared before it is set, and both come before the first frame that needs a
    // font.
    engine_->settings().declare("font", "", "font file");
    engine_->settings().set("font", (dir_ / "nothing.ttf").string(), engine::Settings::Source::Flag);
    square("red", "#ff0000");
    scene().createObject("s").addComponent<engine::SpriteRenderer>().setSprite("red");
    // Two labels over several frames give the renderer many chances to complain, yet the count
    // below must be one.
    for (const char* text : {"one", "two"}) {
        auto& l = scene().createObject("label").addComponent<engine::TextLabel>();
        l.setText(text);
    }
    auto pic = shoot();
    engine_->runFrame();
    int lines = 0;
    for (const auto& l : engine_->log().captured())
        if (l.text.find("nothing.ttf") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(window().sceneRenderer().lastFrame().labels, 0);
    EXPECT_EQ(window().sceneRenderer().lastFrame().sprites, 1);  // the rest still draws
}

}  // namespace

namespace {

class LabelPlacementTest : public testsupport::WindowTest {};

// Where the ink of a white label on black lies, in columns.
std::pair<int, int> inkColumns(const testsupport::Picture& pic) {
    // Starting from these ends, a picture without ink gives (width, -1), with the first value
    // above the second.
    int lo = pic.width(), hi = -1;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.at(x, y).r > 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST_F(LabelPlacementTest, AlignmentPicksTheAnchorAndMirroringLeavesTextReadable) {
    auto& o = scene().createObject("label");
    auto& l = o.addComponent<engine::TextLabel>();
    l.setText("RUSH");
    l.setFontSize(1.5f);
    // The label stays at the origin, which is the middle column of the picture; all alignments are
    // judged against it.
    int mid = kWidth / 2;
    struct Case {
        engine::TextLabel::Alignment align;
        float scaleX;
    } cases[] = {{engine::TextLabel::Alignment::Left, 1},
                 {engine::TextLabel::Alignment::Right, 1},
                 {engine::TextLabel::Alignment::Center, 1},
                 {engine::TextLabel::Alignment::Left, -1}};
    std::vector<std::pair<int, int>> ink;
    for (const auto& c : cases) {
        l.setAlignment(c.align);
        o.setLocalScale({c.scaleX, 1, 1});
        // The picture is a temporary that lives until the statement ends, long enough for the
        // scan.
        ink.push_back(inkColumns(*shoot()));
    }
    // Smoothing and the glyph's own margin may shift the first column, hence two pixels of
    // tolerance.
    EXPECT_GE(ink[0].first, mid - 2);   // left: the text starts at the object
    EXPECT_LE(ink[1].second, mid + 2);  // right: it ends there
    EXPECT_LT(ink[2].first, mid);
    // Also rules out a picture with no ink, whose last column would be -1.
    EXPECT_GT(ink[2].second, mid);
    EXPECT_EQ(ink[3], ink[0]);  // a mirrored label draws as the unmirrored one
}

}  // namespace
