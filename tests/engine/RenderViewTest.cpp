/*
 * Checks what the renderer asks of the engine, by return value: the view a scene yields, the
 * particles a component yields, and whether typed text is wanted. Each test builds its objects in
 * the fixture's scene and queries them directly.
 */
#include "engine/sdl/RenderView.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/TextField.h"
#include "engine/TextInput.h"
#include "support/EngineFixture.h"

namespace {

class RenderViewTest : public testsupport::EngineTest {};

TEST_F(RenderViewTest, LooksThroughTheMainCameraOrTheReferenceView) {
    EXPECT_FLOAT_EQ(engine::RenderView::of(scene()).orthographicSize, 5.0f);
    auto& o = scene().createObject("cam");
    o.setLocalPosition({3, -2, -10});
    auto& cam = o.addComponent<engine::Camera>();
    cam.setOrthographicSize(6);
    cam.setBackgroundColor({0, 0, 1, 1});
    engine::RenderView v = engine::RenderView::of(scene());
    // The view is flat: the camera's z of -10 does not appear in the center.
    EXPECT_EQ(v.center, (engine::Vec2{3, -2}));
    EXPECT_FLOAT_EQ(v.orthographicSize, 6);
    EXPECT_EQ(v.background, (engine::Color{0, 0, 1, 1}));
}

TEST_F(RenderViewTest, GathersLiveParticlesOnlyFromParticleSystems) {
    auto& o = scene().createObject("fx");
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.settings().burstCount = 4;
    // One frame gives the system the step in which it emits its burst of 4.
    frames(1);
    std::vector<engine::ParticleView> out;
    EXPECT_TRUE(engine::gatherParticles(ps, out));
    EXPECT_EQ(out.size(), 4u);
    auto& field = o.addComponent<engine::TextField>();
    // A component of another type is answered with false, not with an error.
    EXPECT_FALSE(engine::gatherParticles(field, out));
}

TEST_F(RenderViewTest, WantsTypedTextOnlyWhileAFieldIsFocused) {
    EXPECT_FALSE(engine::textInputWanted(engine_));
    auto& field = scene().createObject("code").addComponent<engine::TextField>();
    field.beginEditing();
    EXPECT_TRUE(engine::textInputWanted(engine_));
    field.endEditing();
    EXPECT_FALSE(engine::textInputWanted(engine_));
}

}  // namespace
