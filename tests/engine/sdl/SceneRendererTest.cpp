/*
 * Renders small scenes into a real window and judges them mostly by colour. A test provides a
 * picture, places an object that uses it, captures the window with shoot() and reads the pixels
 * that pixelOf() gives for world positions. What colour alone can't show, such as whether a label
 * was rendered again or at what scale SVGs are rasterised, is read from the renderer's own
 * counters after engine_->runFrame(). Those counters are compared with a value taken earlier in
 * the same test, so the frames and the readings must stay in order.
 */
#include <set>

#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/sdl/SceneRenderer.h"
#include "support/WindowFixture.h"

namespace {

using testsupport::near;

class SceneRendererTest : public testsupport::WindowTest {
protected:
    // The one name serves as both object name and picture name, so the picture has to exist under
    // it beforehand, unless the test wants it missing.
    engine::SpriteRenderer& sprite(const std::string& name, engine::Vec3 at) {
        auto& o = scene().createObject(name);
        o.setLocalPosition(at);
        auto& r = o.addComponent<engine::SpriteRenderer>();
        r.setSprite(name);
        return r;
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
    auto out = pixelOf(1.3f, 0);                 // just outside the 2-unit square
    EXPECT_TRUE(near(pic->at(out.x, out.y), 0, 0, 0));
}

TEST_F(SceneRendererTest, NearerZIsDrawnLastAndSortingOrderBreaksTies) {
    square("red", "#ff0000");
    square("blue", "#0000ff");
    square("green", "#00ff00");
    sprite("red", {0, 0, 1});
    sprite("blue", {0, 0, 0});  // nearer: on top
    // Green is created before red at the same place, so creation order would leave red on top.
    // Only the sorting order can make green win.
    auto& a = sprite("green", {3, 0, 0});
    auto& b = sprite("red", {3, 0, 0});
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
    // Both objects share one white picture, so a tint or palette that leaked from one sprite to
    // the other would show as a wrong colour.
    sprite("white", {-3, 0, 0}).setColor({0, 1, 0, 1});
    sprite("white", {3, 0, 0}).setPalette("night");
    scene().findByName("Main Camera")->setLocalPosition({1, 0, 0});
    auto pic = shoot();
    // The camera stands at x = 1, so the sprites at -3 and 3 appear at -3 - 1 = -4 and 3 - 1 = 2
    // from the middle of the view.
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
    // The baseline is taken after the first picture, when the label has already been rendered
    // once.
    auto renders = cache.renders();
    engine_->runFrame();
    l.setColor({1, 0, 0, 1});  // colour is applied when drawing
    engine_->runFrame();
    EXPECT_EQ(cache.renders(), renders);
    l.setText("ステージ8 Stage");
    engine_->runFrame();
    EXPECT_EQ(cache.renders(), renders + 1);
    // A label that is no longer shown must give up its cached picture by the next frame.
    o.setActive(false);
    engine_->runFrame();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SceneRendererTest, ParticlesAreDrawn) {
    auto& o = scene().createObject("sparks");
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.settings().burstCount = 20;
    ps.settings().startSize = 0.5f;
    ps.settings().startColor = {1, 1, 0, 1};
    // With equal start and end colours, a particle's age can't change what is drawn.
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
    float before = window().sceneRenderer().sprites().pixelsPerUnit();
    SDL_SetWindowSize(window().window(), kWidth * 2, kHeight * 2);
    // Pushing the event by hand means the next frame sees the change even if the video driver
    // reports none.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    engine_->runFrame();
    EXPECT_EQ(window().pixelHeight(), kHeight * 2);
    // Twice the pixel height over the same visible world height gives twice the pixels per unit.
    EXPECT_FLOAT_EQ(window().sceneRenderer().sprites().pixelsPerUnit(), before * 2);
}

}  // namespace
