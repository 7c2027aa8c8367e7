/*
 * Checks how Rigidbody2D moves its object, by comparing positions and velocities with values
 * worked out by hand. The parameterized test and the scaled-parent test call
 * PhysicsWorld::simulate with a step of their own, so their results do not depend on the engine
 * clock. The remaining tests run whole frames to cover bodies that are switched off and the step
 * the engine itself supplies.
 */
#include "engine/Rigidbody2D.h"

#include <gtest/gtest.h>

#include "engine/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

class Rigidbody2DTest : public testsupport::EngineTest {};

// Semi-implicit Euler after n steps of dt from rest at v0:
//   v_n = v0 + n g dt,  p_n = p0 + n v0 dt + g dt² n(n+1)/2.
struct IntegrationCase {
    const char* name;
    float gravityScale;
    bool kinematic;
    Vec2 v0;
};

class RigidbodyIntegrationTest : public Rigidbody2DTest, public testing::WithParamInterface<IntegrationCase> {};

TEST_P(RigidbodyIntegrationTest, MatchesClosedForm) {
    const IntegrationCase& c = GetParam();
    GameObject& o = scene().createObject("body");
    o.setLocalPosition({1, 2, -3});
    auto& body = o.addComponent<Rigidbody2D>();
    body.setGravityScale(c.gravityScale);
    body.setKinematic(c.kinematic);
    body.setVelocity(c.v0);
    const int n = 30;
    const float dt = 1.0f / 30.0f;
    for (int i = 0; i < n; ++i) scene().system<engine::PhysicsWorld>().simulate(dt);
    // A kinematic body keeps its velocity and feels no gravity. For falls_from_rest, 30 steps of
    // 1/30 s give v = -9.81 and y = 2 - 9.81 * 465 / 900 = -3.0685, where 465 is 30 * 31 / 2. The
    // continuous formula would give -2.905, so the tolerance of 1e-3 tells the two apart.
    const float g = c.kinematic ? 0.0f : -9.81f * c.gravityScale;
    EXPECT_NEAR(body.velocity().x, c.v0.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, c.v0.y + n * g * dt, 1e-3f);
    EXPECT_NEAR(o.localPosition().x, 1 + n * c.v0.x * dt, 1e-3f);
    EXPECT_NEAR(o.localPosition().y, 2 + n * c.v0.y * dt + g * dt * dt * n * (n + 1) / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(o.localPosition().z, -3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RigidbodyIntegrationTest,
                         testing::Values(IntegrationCase{"falls_from_rest", 1.0f, false, {0, 0}},
                                         IntegrationCase{"thrown_at_45_degrees", 1.0f, false, {-3, 3}},
                                         IntegrationCase{"no_gravity", 0.0f, false, {2, 1}},
                                         IntegrationCase{"heavy_gravity", 2.5f, false, {0, 4}},
                                         IntegrationCase{"kinematic", 1.0f, true, {1, -1}}),
                         [](const testing::TestParamInfo<IntegrationCase>& i) { return i.param.name; });

TEST_F(Rigidbody2DTest, MovesInWorldSpaceUnderAScaledParent) {
    GameObject& parent = scene().createObject("parent");
    parent.setLocalScale({-2, 1, 1});  // mirrored, as enemy objects are
    GameObject& o = scene().createObject("body", &parent);
    auto& body = o.addComponent<Rigidbody2D>();
    body.setGravityScale(0);
    body.setVelocity({3, 0});
    scene().system<engine::PhysicsWorld>().simulate(1.0f);
    EXPECT_NEAR(o.worldPosition().x, 3, 1e-5f);
    // The world moves by 3, and the parent's scale of -2 turns that into 3 / -2 = -1.5 locally.
    EXPECT_NEAR(o.localPosition().x, -1.5f, 1e-5f);
}

TEST_F(Rigidbody2DTest, InactiveOrDisabledBodiesStayPut) {
    GameObject& a = scene().createObject("a");
    a.addComponent<Rigidbody2D>();
    a.setActive(false);
    GameObject& b = scene().createObject("b");
    b.addComponent<Rigidbody2D>().setEnabled(false);
    frames(5);
    EXPECT_EQ(a.localPosition(), Vec3{});
    EXPECT_EQ(b.localPosition(), Vec3{});
    // Velocity must stay zero too, or gravity gathered while disabled would show as a jump once
    // the body is enabled.
    EXPECT_EQ(b.getComponent<Rigidbody2D>()->velocity(), Vec2{});
}

TEST_F(Rigidbody2DTest, FallsEachFrameAtTheEngineStep) {
    GameObject& o = scene().createObject("body");
    o.addComponent<Rigidbody2D>();
    frames(1);
    const float dt = engine_.time().deltaTime();
    // With n = 1 the closed form gives g dt², not half of it, because velocity is updated before
    // position.
    EXPECT_NEAR(o.localPosition().y, -9.81f * dt * dt, 1e-6f);
}

}  // namespace
