#include "engine/Engine.h"
#include "engine/PlatformBackend.h"
#include "game/battle/BattleFixture.h"

namespace {

class ScrollTest : public testsupport::BattleTest {
protected:
    void Pointer(engine::InputEvent::Type type, float x) {
        auto& headless = dynamic_cast<engine::HeadlessBackend&>(engine_.backend());
        engine::InputEvent e;
        e.type = type;
        e.screen = {x, 360.0f};
        headless.queue(e);
        Frames(1);
    }
    // World units per pixel of the 1280 x 720 reference screen at size 5.
    static constexpr float kUnits = 10.0f / 720.0f;
};

TEST_F(ScrollTest, DragMovesTheFieldAndTheFarLayersSlower) {
    auto& ctrl = Start();
    ASSERT_GT(ctrl.rangeX, 1.0f);
    ctrl.tutorial5->setActive(true);
    const float x0 = ctrl.gameObject().worldPosition().x;
    EXPECT_FLOAT_EQ(x0, -ctrl.rangeX);
    const float s2 = ctrl.stage2->worldPosition().x, s3 = ctrl.stage3->worldPosition().x;

    using T = engine::InputEvent::Type;
    Pointer(T::PointerDown, 400.0f);
    Pointer(T::PointerMove, 460.0f);  // past the drag threshold: the drag begins here
    Pointer(T::PointerMove, 560.0f);
    Pointer(T::PointerMove, 640.0f);
    Pointer(T::PointerUp, 640.0f);
    const float d = (640.0f - 460.0f) * kUnits;
    EXPECT_NEAR(ctrl.gameObject().worldPosition().x, x0 + d, 1e-3f);
    EXPECT_NEAR(ctrl.stage2->worldPosition().x, s2 + 0.8f * d, 1e-3f);
    EXPECT_NEAR(ctrl.stage3->worldPosition().x, s3 + 0.6f * d, 1e-3f);
    EXPECT_FALSE(ctrl.tutorial5->activeSelf());

    // Past the player's end: layer 1 is pinned, the far layers keep their place on it.
    const float l2 = ctrl.stage2->localPosition().x;
    Pointer(T::PointerDown, 900.0f);
    Pointer(T::PointerMove, 840.0f);
    Pointer(T::PointerMove, 100.0f);
    EXPECT_FLOAT_EQ(ctrl.gameObject().worldPosition().x, -ctrl.rangeX);
    EXPECT_FLOAT_EQ(ctrl.stage2->localPosition().x, l2);
    // A later step inside the range moves them again.
    Pointer(T::PointerMove, 160.0f);
    Pointer(T::PointerUp, 160.0f);
    EXPECT_NEAR(ctrl.gameObject().worldPosition().x, -ctrl.rangeX + 60.0f * kUnits, 1e-3f);
    EXPECT_NEAR(ctrl.stage2->localPosition().x, l2 - 0.2f * 60.0f * kUnits, 1e-3f);

    // And the far end pins at +rangeX.
    for (int i = 0; i < 3; ++i) {
        Pointer(T::PointerDown, 0.0f);
        Pointer(T::PointerMove, 100.0f);
        Pointer(T::PointerMove, 1200.0f);
        Pointer(T::PointerUp, 1200.0f);
    }
    EXPECT_FLOAT_EQ(ctrl.gameObject().worldPosition().x, ctrl.rangeX);
}

TEST_F(ScrollTest, ShakeReturnsTheFieldWhereItWas) {
    auto& ctrl = Start();
    const engine::Vec3 p = ctrl.gameObject().worldPosition();
    ctrl.VibrateScreen(0.3f);
    Frames(3);
    EXPECT_NE(ctrl.gameObject().worldPosition(), p);
    Frames(10);
    EXPECT_EQ(ctrl.gameObject().worldPosition(), p);
}

}  // namespace
