/*
 * Checks how an orthographic camera maps screen pixels to world points and back, how the main
 * camera is chosen and how the screen's shape changes the view. A fixture helper makes the
 * cameras. The conversions depend on the camera's position and size and on the engine's display
 * size, which a test sets directly or changes through a resize event.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Display.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class CameraTest : public testsupport::EngineTest {
protected:
    Camera& camera(Vec3 at, float size, const char* tag = "MainCamera") {
        GameObject& o = scene().createObject("cam");
        o.setTag(tag);
        o.setLocalPosition(at);
        auto& c = o.addComponent<Camera>();
        // The size is half the height of the view in world units: size 5 shows 10 units from top
        // to bottom.
        c.setOrthographicSize(size);
        return c;
    }
};

TEST_F(CameraTest, ReferenceViewIs16By9AtSize5) {
    Camera& c = camera({0, 0, -10}, 5);
    // Height 10 times 16 / 9 gives 17.7778, and half of that is the 8.8889 of the left edge below.
    EXPECT_NEAR(c.viewBounds().size.x, 17.7778f, 1e-3f);
    EXPECT_FLOAT_EQ(c.viewBounds().size.y, 10);
    // Screen corners: top left is (-w/2, +h/2), y grows downward on screen.
    Vec3 topLeft = c.screenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, -8.8889f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 5, 1e-4f);
    // The second argument is the world z that the result is given.
    Vec3 centre = c.screenToWorld({640, 360}, -3.0f);
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    EXPECT_FLOAT_EQ(centre.z, -3.0f);
}

struct RoundTrip {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Vec3 cameraAt;
    float size;
    Vec2 screen;
    Vec2 point;
};

// CameraTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class CameraRoundTripTest : public CameraTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, ScreenToWorldAndBack) {
    const RoundTrip& r = GetParam();
    // Set before converting, since the pixel scale depends on it: with 1080 pixels and size 7.5,
    // one world unit is 1080 / 15 = 72 pixels.
    engine::Display::of(engine_).setSize(r.screen);
    Camera& c = camera(r.cameraAt, r.size);
    Vec3 world = c.screenToWorld(r.point, 2.0f);
    Vec2 back = c.worldToScreen(world);
    EXPECT_NEAR(back.x, r.point.x, 1e-2f);
    EXPECT_NEAR(back.y, r.point.y, 1e-2f);
    // And the other way: a world point comes back to itself.
    Vec3 p{r.cameraAt.x + 1.25f, r.cameraAt.y - 0.75f, 0};
    Vec3 again = c.screenToWorld(c.worldToScreen(p));
    EXPECT_NEAR(again.x, p.x, 1e-4f);
    EXPECT_NEAR(again.y, p.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTripTest,
                         testing::Values(RoundTrip{"top_left", {0, 0, -10}, 5, {1280, 720}, {0, 0}},
                                         RoundTrip{"bottom_right", {0, 0, -10}, 5, {1280, 720}, {1279, 719}},
                                         RoundTrip{"moved_full_hd", {12.5f, -3, -10}, 7.5f, {1920, 1080}, {333, 901}},
                                         RoundTrip{"portrait", {-4, 2, 0}, 2, {720, 1280}, {100, 1000}}),
                         [](const testing::TestParamInfo<RoundTrip>& i) { return i.param.name; });

TEST_F(CameraTest, MainCameraIsTheTaggedActiveOne) {
    Camera& untagged = camera({0, 0}, 5, "Untagged");
    EXPECT_EQ(Camera::main(scene()), &untagged);  // none tagged: the first active one
    Camera& tagged = camera({0, 0}, 5);
    EXPECT_EQ(Camera::main(scene()), &tagged);
    // An inactive object is passed over even when tagged, and so is a disabled camera, which in
    // the end leaves a null result.
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(scene()), &untagged);
    untagged.setEnabled(false);
    EXPECT_EQ(Camera::main(scene()), nullptr);
}

TEST_F(CameraTest, ResizeEventChangesTheAspect) {
    Camera& c = camera({0, 0}, 5);
    engine::InputEvent resize;
    resize.type = engine::InputEvent::Type::Resize;
    resize.width = 1000;
    resize.height = 1000;
    // The event takes effect when a frame handles input, so the aspect is read after frames(1).
    // 1000 / 1000 is 1, which makes the view 10 wide as well as 10 high.
    static_cast<engine::HeadlessBackend&>(engine_.backend()).queue(resize);
    frames(1);
    EXPECT_FLOAT_EQ(c.aspect(), 1.0f);
    EXPECT_FLOAT_EQ(c.viewBounds().size.x, 10.0f);
}

TEST_F(CameraTest, ZeroSizeCannotConvert) {
    Camera& c = camera({0, 0}, 0);
    // A view of zero size has no scale to convert with, so the result is empty until the same
    // camera gets a real size.
    EXPECT_FALSE(c.screenToWorldOnPlane({1, 1}, 0).has_value());
    c.setOrthographicSize(5);
    EXPECT_TRUE(c.screenToWorldOnPlane({1, 1}, 0).has_value());
}

}  // namespace
