/*
 * Checks the demo scene in three ways: drawn by an engine in this process, as two bare figures
 * with no frame run, and by the built program started from a shell. The first and last judge a
 * saved screenshot by its size and number of colours, while the second compares sprite bounds and
 * palettes.
 */
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SceneRenderer.h"
#include "game/scenes/RenderDemo.h"
#include "support/WindowFixture.h"

namespace {

// The demo scene draws the game's own art: every picture must exist and
// the screenshot must show it.
class RenderDemoTest : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
};

TEST_F(RenderDemoTest, AllArtLoadsAndTheSceneIsDrawn) {
    engine::Engine engine(testsupport::GameWindowOptions());
    Com::Quenby::Ostral::RegisterRenderDemo(engine);
    engine.scenes().loadNow("RenderDemo");
    for (int i = 0; i < 5; ++i) engine.runFrame();

    // Read after the frames have run, so a warning from loading or from drawing fails the test.
    for (const auto& line : engine.log().captured()) EXPECT_LT(line.level, spdlog::level::warn) << line.text;
    auto& window = static_cast<engine::SdlBackend&>(engine.backend());
    const auto& stats = window.sceneRenderer().lastFrame();
    // The sum is 98, a lower bound: further sprites in the scene do no harm, but taking art out of
    // it means lowering the figure.
    EXPECT_GE(stats.sprites, 3 + 4 + 18 * 4 + 19);  // backgrounds, bases, figures, icons
    EXPECT_GE(stats.labels, 4);
    EXPECT_GT(stats.particles, 0);

    auto file = dir_ / "demo.png";
    ASSERT_TRUE(window.saveScreenshot(*engine.scene(), file));
    testsupport::Picture pic(file);
    EXPECT_EQ(pic.width(), 1280);
    EXPECT_EQ(pic.height(), 720);
    EXPECT_GT(pic.colours(8), 50);
}

TEST_F(RenderDemoTest, EnemyFigureIsTheShadowLookMirrored) {
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    engine::Engine engine(std::move(o));
    engine.scenes().registerScene("Empty", [](engine::Scene&) {});
    engine.scenes().loadNow("Empty");
    auto& ally = Com::Quenby::Ostral::BuildUnitFigure(*engine.scene(), "01002", false);
    auto& enemy = Com::Quenby::Ostral::BuildUnitFigure(*engine.scene(), "01002", true);
    enemy.setLocalPosition({-3, 0, 0});
    std::vector<engine::SpriteRenderer*> a, e;
    ally.getComponentsInChildren(a);
    enemy.getComponentsInChildren(e);
    // The loop below pairs the pieces by index, so both figures must have the same count and list
    // their pieces in the same order.
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(e.size(), 4u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(a[i]->spriteInfo().found()) << a[i]->sprite();
        EXPECT_EQ(a[i]->palette(), "");
        EXPECT_EQ(e[i]->palette(), "shadow");
        // The same drawing, mirrored about the figure's feet.
        auto ab = a[i]->bounds(), eb = e[i]->bounds();
        // Adding 3 undoes the enemy's shift to x = -3. A piece centred at 0.2 on the ally must lie
        // at -3.2 on the enemy, and -3.2 + 3 = -0.2.
        EXPECT_NEAR(eb.center.x + 3.0f, -ab.center.x, 1e-4f) << a[i]->sprite();
        EXPECT_NEAR(eb.size.x, ab.size.x, 1e-4f);
    }
    // Feet on the ground: the body's box starts just under the origin (the shadow ellipse).
    EXPECT_NEAR(a[0]->bounds().min().y, -0.06f, 0.01f);
}

TEST(OstralExecutable, WindowFlagAndScreenshotWithNoDisplay) {
    testsupport::TempDir dir;
    auto shot = dir / "shot.png";
    // The display variables and any video driver choice are removed, so the program has to manage
    // without them. Settings and profile go into the temporary folder, away from the user's own.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
                      dir.path().string() + " " + OSTRAL_BINARY_DIR +
                      "/ostral --scene RenderDemo --frames 3 --window 640x360 --log-level warn --profile " +
                      (dir / "p.db").string() + " --screenshot " + shot.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    testsupport::Picture pic(shot);
    EXPECT_EQ(pic.width(), 640);
    EXPECT_EQ(pic.height(), 360);
    EXPECT_GT(pic.colours(8), 20);

    // A window size that is not in the WIDTHxHEIGHT form must end the program with a non-zero
    // status; its error text is dropped to keep the test output short.
    std::string bad = std::string(OSTRAL_BINARY_DIR) + "/ostral --frames 1 --window huge --profile " +
                      (dir / "p.db").string() + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
