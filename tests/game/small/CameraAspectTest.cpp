#include <cmath>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/InputEvent.h"
#include "engine/SpriteRenderer.h"
#include "game/battle/StageCtrl.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/CameraAspect.h"

namespace {

using Com::Quenby::Ostral::Utility::CameraAspect;

struct Shape {
    const char* name;
    engine::Vec2 screen;
    float factor;  // fitted size / scene size
};

// Up to 2:1 the width of a 16:9 view is kept; wider screens keep the height.
TEST(CameraAspectFit, KeepsTheWidthUpTo2To1AndTheHeightBeyond) {
    const Shape shapes[] = {
        {"4:3", {1024, 768}, 4.0f / 3.0f}, {"16:10", {1280, 800}, (16.0f / 9.0f) / 1.6f},
        {"16:9", {1280, 720}, 1.0f},       {"2:1", {1440, 720}, 8.0f / 9.0f},
        {"19.5:9", {2340, 1080}, 1.0f},    {"21:9", {2520, 1080}, 1.0f},
        {"32:9", {3840, 1080}, 1.0f},
    };
    for (const Shape& s : shapes) EXPECT_NEAR(CameraAspect::FitSize(5.0f, s.screen), 5.0f * s.factor, 1e-4f) << s.name;
}

struct Inset {
    const char* name;
    engine::Vec2 screen;
    engine::Bounds safe;  // screen pixels
    float factor;
};

// Wider than 2:1, the centred 16:9 picture (screen height x 16/9 wide at
// the scene's size) must lie inside the safe area.
TEST(CameraAspectFit, WideScreensZoomOutOnlyAsFarAsTheSafeAreaNeeds) {
    const Inset cases[] = {
        // 2340 x 1080: the picture is 1920 wide; insets of 132 a side leave 2076.
        {"insets clear of the picture", {2340, 1080}, {{1170, 540}, {2076, 1080}}, 1.0f},
        // A notch of 300 on the left: the nearest edge is 870 from the centre,
        // the picture needs 960.
        {"notch on one side", {2340, 1080}, {{1320, 540}, {2040, 1080}}, 960.0f / 870.0f},
        // 60 off the top and the bottom: 480 of 540 half-height left.
        {"bars top and bottom", {2340, 1080}, {{1170, 540}, {2340, 960}}, 540.0f / 480.0f},
        // Narrow safe width at 21:9: 1600 wide against the picture's 1920.
        {"narrow safe width", {2520, 1080}, {{1260, 540}, {1600, 1080}}, 1920.0f / 1600.0f},
        {"no safe area", {2520, 1080}, {{0, 0}, {0, 0}}, 1.0f},
    };
    for (const Inset& c : cases)
        EXPECT_NEAR(CameraAspect::FitSize(5.0f, c.screen, c.safe), 5.0f * c.factor, 1e-4f) << c.name;
}

// A screen that scrolls sideways keeps its height where a narrower screen
// would zoom out, and fits as the others do from 16:9 on.
TEST(CameraAspectFit, KeepingTheHeightLeavesNarrowScreensAtTheSceneSize) {
    const Shape shapes[] = {
        {"4:3", {800, 600}, 1.0f},         {"16:10", {1280, 800}, 1.0f}, {"16:9", {1280, 720}, 1.0f},
        {"2:1", {1440, 720}, 8.0f / 9.0f}, {"21:9", {2520, 1080}, 1.0f},
    };
    for (const Shape& s : shapes)
        EXPECT_NEAR(CameraAspect::FitSize(5.0f, s.screen, true), 5.0f * s.factor, 1e-4f) << s.name;
}

TEST(CameraAspectFit, AScreenWithoutPixelsLeavesTheSize) {
    EXPECT_EQ(CameraAspect::FitSize(5.0f, {0, 0}), 5.0f);
    EXPECT_EQ(CameraAspect::FitSize(5.0f, {1280, 0}), 5.0f);
}

class CameraAspectTest : public testsupport::MenuTest {
protected:
    void Resize(int w, int h) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Resize;
        e.width = w;
        e.height = h;
        engine_.queueInput(e);
        Frames(1);
    }
    float Size() { return engine::Camera::main(*engine_.scene())->orthographicSize(); }
};

// Every screen fits as it starts, and again after the window is resized,
// always from the scene's own size.
TEST_F(CameraAspectTest, EveryScreenFitsItsCameraAndRefitsOnAResize) {
    Resize(1024, 768);
    for (const char* scene : {"Start", "Terms", "Topmenu", "Formation", "Options", "OnlineMatch"}) {
        Load(scene);
        EXPECT_NEAR(Size(), 5.0f * 4.0f / 3.0f, 1e-4f) << scene;
    }
    // The battle field fills the height and shows less of its width.
    Load("BattleStage");
    EXPECT_NEAR(Size(), 5.0f, 1e-4f);
    Load("Options");
    Resize(1440, 720);
    EXPECT_NEAR(Size(), 5.0f * 8.0f / 9.0f, 1e-4f);
    Resize(2520, 1080);
    EXPECT_NEAR(Size(), 5.0f, 1e-4f);
    Resize(1280, 720);
    EXPECT_NEAR(Size(), 5.0f, 1e-4f);
}

// The menu backdrop, drawn for 16:9, is scaled to cover every shape's view.
TEST_F(CameraAspectTest, TheMenuBackdropCoversTheWholeView) {
    for (engine::Vec2 screen : {engine::Vec2{1024, 768}, engine::Vec2{1280, 720}, engine::Vec2{2520, 1080}}) {
        Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Load("OnlineMatch");
        const engine::Bounds view = engine::Camera::main(*engine_.scene())->viewBounds();
        const engine::Bounds back = Find("Backdrop").getComponent<engine::SpriteRenderer>()->bounds();
        EXPECT_LE(back.min().x, view.min().x + 1e-3f) << screen.x;
        EXPECT_LE(back.min().y, view.min().y + 1e-3f) << screen.x;
        EXPECT_GE(back.max().x, view.max().x - 1e-3f) << screen.x;
        EXPECT_GE(back.max().y, view.max().y - 1e-3f) << screen.x;
    }
}

// The battle scrolls the near layer from one end of the view to the other
// at every shape: the range is the layer's width less the view's.
TEST_F(CameraAspectTest, TheBattleScrollsExactlyToTheEndsOfTheFieldAtEveryShape) {
    for (engine::Vec2 screen : {engine::Vec2{1024, 768}, engine::Vec2{1440, 720}, engine::Vec2{2520, 1080}}) {
        Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Load("BattleStage");
        Com::Quenby::Ostral::StageCtrl* stage = nullptr;
        for (auto* o : engine_.scene()->objects())
            if (auto* s = o->getComponent<Com::Quenby::Ostral::StageCtrl>()) stage = s;
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(stage->stage1, nullptr);
        const float near = stage->stage1->getComponent<engine::SpriteRenderer>()->bounds().size.x;
        const float view = engine::Camera::main(*engine_.scene())->viewBounds().size.x;
        EXPECT_NEAR(2.0f * stage->rangeX + view, near, 1e-3f) << screen.x;
    }
}

// A window resized during a battle: the range follows the view, and the
// field, which starts at one end, still covers the whole view (a wider view
// pulls it back inside the narrower range).
TEST_F(CameraAspectTest, TheBattlesScrollRangeFollowsAResize) {
    Resize(1024, 768);
    Load("BattleStage");
    Com::Quenby::Ostral::StageCtrl* stage = nullptr;
    for (auto* o : engine_.scene()->objects())
        if (auto* s = o->getComponent<Com::Quenby::Ostral::StageCtrl>()) stage = s;
    ASSERT_NE(stage, nullptr);
    const float near = stage->stage1->getComponent<engine::SpriteRenderer>()->bounds().size.x;
    for (engine::Vec2 screen : {engine::Vec2{2520, 1080}, engine::Vec2{1280, 720}, engine::Vec2{800, 600}}) {
        Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Frames(1);
        const engine::Bounds view = engine::Camera::main(*engine_.scene())->viewBounds();
        EXPECT_NEAR(2.0f * stage->rangeX + view.size.x, near, 1e-3f) << screen.x;
        const engine::Bounds field = stage->stage1->getComponent<engine::SpriteRenderer>()->bounds();
        EXPECT_LE(field.min().x, view.min().x + 1e-3f) << screen.x;
        EXPECT_GE(field.max().x, view.max().x - 1e-3f) << screen.x;
        EXPECT_LE(std::abs(stage->gameObject().worldPosition().x), stage->rangeX + 1e-3f) << screen.x;
    }
}

}  // namespace
