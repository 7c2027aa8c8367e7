/*
 * Builds one object from a JSON definition and checks what its components read from it, then
 * checks that faulty fields are refused. The fixture registers the component types first, and both
 * tests go through its make() helper, so they cover the path from template to component rather
 * than the setters. A failed read surfaces as a TemplateError thrown out of make().
 */
#include "engine/PhysicsComponents.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/TextField.h"
#include "engine/UiRect.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

class PhysicsComponentsTest : public testsupport::EngineTest {
protected:
    // gtest constructs a new fixture for each test, so the types are registered before any test
    // body instantiates a template naming them.
    PhysicsComponentsTest() { engine::registerPhysicsComponents(engine_.components()); }
    engine::GameObject& make(const json& components) {
        json def = {{"name", "thing"}, {"components", components}};
        return engine_.templates().instantiate(scene(), def, "Prefabs/thing");
    }
};

TEST_F(PhysicsComponentsTest, ReadsEveryComponentsFields) {
    auto& o = make(json::array({
        {{"type", "CircleCollider2D"}, {"radius", 1.5}, {"offset", {0, 0.5}}, {"isTrigger", false}, {"layer", 3}},
        {{"type", "BoxCollider2D"}, {"size", {2, 4}}, {"enabled", false}},
        {{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"velocity", {1, 2}}, {"isKinematic", true}},
        {{"type", "ParticleSystem"},
         {"burstCount", 7},
         {"loop", true},
         {"lifetime", 0.6},
         {"startColor", {1, 0, 0}},
         {"gravity", {0, -1}}},
        {{"type", "Camera"}, {"orthographicSize", 7.5}},
        {{"type", "UiRect"}, {"size", {300, 80}}, {"space", "screen"}},
        {{"type", "TextField"}, {"maxLength", 3}, {"text", "ABCDE"}},
    }));
    auto* circle = o.getComponent<engine::CircleCollider2D>();
    // ASSERT rather than EXPECT: a missing collider ends the test here instead of being
    // dereferenced below.
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 1.5f);
    EXPECT_EQ(circle->offset(), (engine::Vec2{0, 0.5f}));
    EXPECT_FALSE(circle->isTrigger());
    EXPECT_EQ(circle->layer(), 3);
    auto* box = o.getComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box->size(), (engine::Vec2{2, 4}));
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(box->isTrigger());  // default
    auto* body = o.getComponent<engine::Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    EXPECT_EQ(body->velocity(), (engine::Vec2{1, 2}));
    EXPECT_TRUE(body->isKinematic());
    auto& ps = o.getComponent<engine::ParticleSystem>()->settings();
    EXPECT_EQ(ps.burstCount, 7);
    EXPECT_TRUE(ps.loop);
    EXPECT_FLOAT_EQ(ps.lifetime, 0.6f);
    // Three numbers are enough for a colour: {1, 0, 0} comes out with alpha 1.
    EXPECT_EQ(ps.startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ps.gravity, (engine::Vec2{0, -1}));
    EXPECT_FLOAT_EQ(o.getComponent<engine::Camera>()->orthographicSize(), 7.5f);
    auto* rect = o.getComponent<engine::UiRect>();
    EXPECT_EQ(rect->space(), engine::UiRect::Space::Screen);
    EXPECT_EQ(rect->size(), (engine::Vec2{300, 80}));
    // maxLength 3 cuts the five letters of the initial text to the first three.
    EXPECT_EQ(o.getComponent<engine::TextField>()->text(), "ABC");
}

TEST_F(PhysicsComponentsTest, BadFieldsNameTheField) {
    struct Case {
        json component;
        const char* field;
    };
    // One case for each kind of fault: wrong type, too many numbers, unknown word, and a layer too
    // high or negative.
    const Case cases[] = {
        {{{"type", "CircleCollider2D"}, {"radius", "big"}}, "radius"},
        {{{"type", "BoxCollider2D"}, {"size", {1, 2, 3, 4}}}, "size"},
        {{{"type", "UiRect"}, {"space", "sideways"}}, "space"},
        {{{"type", "CircleCollider2D"}, {"layer", 32}}, "layer"},
        {{{"type", "BoxCollider2D"}, {"layer", -1}}, "layer"},
    };
    for (const Case& c : cases) {
        try {
            make(json::array({c.component}));
            // Non-fatal, so the remaining cases still run; an exception of another type would
            // leave the loop and fail the test.
            ADD_FAILURE() << "no error for " << c.component.dump();
        } catch (const engine::TemplateError& e) {
            // The quotes are part of the search, so a message that merely contains a word like
            // size does not pass.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.field + "'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
