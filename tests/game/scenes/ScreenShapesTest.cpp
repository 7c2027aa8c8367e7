#include <string>

#include "engine/Camera.h"
#include "engine/InputEvent.h"
#include "engine/InputRouter.h"
#include "engine/PointerHandler.h"
#include "engine/UiRect.h"
#include "game/menus/MenuFixture.h"

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

// 4:3 twice (the small window too), 16:10, 16:9, 2:1 and 21:9. A fullscreen
// window is a window of the display's size, so these cover it as well.
const Shape kShapes[] = {
    {"4:3", 1024, 768},  {"4:3 small", 800, 600}, {"16:10", 1280, 800},
    {"16:9", 1280, 720}, {"2:1", 1440, 720},      {"21:9", 2560, 1080},
};

const char* const kScreens[] = {"Start", "Terms", "Topmenu", "Formation", "Options", "OnlineMatch", "BattleStage"};

class ScreenShapesTest : public testsupport::MenuTest {
protected:
    void Resize(const Shape& s) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Resize;
        e.width = s.width;
        e.height = s.height;
        engine_.queueInput(e);
        // One frame for the camera to refit, one for what is anchored to follow.
        Frames(2);
    }

    // Every button of the screen lies inside the visible view and is what a
    // tap at its centre reaches, as the input router picks it. Buttons are
    // the active touch rectangles with a pointer handler, less the ones that
    // cover the whole view (the scrolling battle field, dimmed backgrounds)
    // and the notice frame, parked below the screen until it slides in.
    void ExpectEveryButtonReachable(const std::string& where) {
        engine::Scene& scene = *engine_.scene();
        engine::Camera* camera = engine::Camera::main(scene);
        ASSERT_NE(camera, nullptr) << where;
        const engine::Bounds view = camera->viewBounds();
        auto* router = scene.findSystem<engine::InputRouter>();
        ASSERT_NE(router, nullptr) << where;
        int buttons = 0;
        for (engine::GameObject* o : scene.objects()) {
            auto* rect = o->getComponent<engine::UiRect>();
            if (!rect || !rect->isActiveAndEnabled()) continue;
            bool handles = false;
            for (const auto& c : o->components()) handles = handles || dynamic_cast<engine::PointerHandler*>(c.get());
            if (!handles) continue;
            const engine::Bounds r = rect->rect();
            if (r.size.x >= view.size.x || r.size.y >= view.size.y || o->name() == "FrameNotice") continue;
            ++buttons;
            const std::string what = where + " " + o->name();
            constexpr float kSlack = 1e-3f;
            EXPECT_GE(r.min().x, view.min().x - kSlack) << what;
            EXPECT_LE(r.max().x, view.max().x + kSlack) << what;
            EXPECT_GE(r.min().y, view.min().y - kSlack) << what;
            EXPECT_LE(r.max().y, view.max().y + kSlack) << what;
            const engine::Vec2 centre = camera->worldToScreen({r.center.x, r.center.y, o->worldPosition().z});
            engine::GameObject* hit = router->hitTest(centre);
            EXPECT_EQ(hit, o) << what << " is under " << (hit ? hit->name() : std::string("nothing"));
        }
        EXPECT_GT(buttons, 0) << where;
    }
};

// Each screen opened at each shape.
TEST_F(ScreenShapesTest, EveryButtonIsOnScreenAndOnTopAtEveryShape) {
    for (const Shape& shape : kShapes) {
        Resize(shape);
        for (const char* screen : kScreens) {
            Load(screen);
            Frames(1);
            ExpectEveryButtonReachable(std::string(screen) + " at " + shape.name);
        }
    }
}

// A window resized while the screen is open.
TEST_F(ScreenShapesTest, EveryButtonFollowsAResizeAtRunTime) {
    for (const char* screen : kScreens) {
        Resize(kShapes[3]);
        Load(screen);
        for (const Shape& shape : kShapes) {
            Resize(shape);
            ExpectEveryButtonReachable(std::string(screen) + " resized to " + shape.name);
        }
    }
}

// The battle's field fills the height at 4:3: no band shows above or below it.
TEST_F(ScreenShapesTest, TheBattleFieldFillsANarrowScreen) {
    for (const Shape& shape : kShapes) {
        Resize(shape);
        Load("BattleStage");
        const engine::Bounds view = engine::Camera::main(*engine_.scene())->viewBounds();
        const engine::Bounds field = Find("StageCtrl").getComponent<engine::UiRect>()->rect();
        EXPECT_LE(field.min().y, view.min().y + 1e-3f) << shape.name;
        EXPECT_GE(field.max().y, view.max().y - 1e-3f) << shape.name;
    }
}

}  // namespace
