/*
 * Tests small components, most of them on a bare scene that holds only what the test builds. The
 * scene tests create their objects in a build function, let frames pass and then look at the
 * objects again. The frame counter's arithmetic is tested without a scene by feeding it frame
 * lengths directly, and its on-screen readout on real screens with its setting off and on.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/AutoDestroyMaterials.h"
#include "game/ui/Circle.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/ObjectDestroy.h"
#include "game/ui/PresentationSettings.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;

class SmallComponentsTest : public testsupport::MenuTest {
protected:
    // An empty scene "Bench" loaded and run for one frame after `build`.
    engine::Scene& Bench(std::function<void(engine::Scene&)> build) {
        // The function stays registered along with its references to the test's local variables,
        // so the scene may be loaded again only while those are alive. It runs during the load, so
        // the pointers it fills in are ready when Bench returns.
        engine_.scenes().registerScene("Bench", std::move(build));
        return Load("Bench");
    }
    // Fetches all components of the type, because getComponent would not reveal one added twice.
    int Count(const engine::GameObject& o) {
        std::vector<Ostral::Effect::AutoDestroyMaterials*> found;
        o.getComponents(found);
        return static_cast<int>(found.size());
    }
};

TEST_F(SmallComponentsTest, CircleTurnsClockwiseAtItsRate) {
    Ostral::Utility::Circle* slow = nullptr;
    Ostral::Utility::Circle* fast = nullptr;
    Bench([&](engine::Scene& s) {
        slow = &s.createObject("Slow").addComponent<Ostral::Utility::Circle>();
        fast = &s.createObject("Fast").addComponent<Ostral::Utility::Circle>();
        fast->rate = 90.0f;
    });
    // Read after the load, which has already run a frame and so has turned the objects a little.
    // "Slow" keeps the default rate, which the check puts at 20 degrees a second; clockwise is
    // negative.
    const float slowBefore = slow->gameObject().localRotation();
    const float fastBefore = fast->gameObject().localRotation();
    Frames(30);  // one second at 30 frames a second
    EXPECT_NEAR(slow->gameObject().localRotation() - slowBefore, -20.0f, 1e-3f);
    EXPECT_NEAR(fast->gameObject().localRotation() - fastBefore, -90.0f, 1e-3f);
}

TEST_F(SmallComponentsTest, TheDestroyEventEndsItsOwnObjectOnly) {
    engine::GameObject* effect = nullptr;
    engine::GameObject* other = nullptr;
    Bench([&](engine::Scene& s) {
        effect = &s.createObject("Effect");
        effect->addComponent<Ostral::Effect::ObjectDestroy>();
        s.createObject("Part", effect);
        other = &s.createObject("Other");
    });
    // Handles are taken while both objects live. After the frame the pointer to the effect may
    // dangle, whereas a handle resolves to null.
    const engine::ObjectHandle e = effect->handle(), o = other->handle();
    // The event's name is matched as text, so its spelling has to stay the same here and in the
    // component.
    for (auto& c : effect->components()) c->receiveEvent("eventDestory", {});
    Frames(1);
    EXPECT_EQ(engine_.scene()->resolve(e), nullptr);
    // "Part" received no event itself; it goes because its parent does.
    EXPECT_EQ(engine_.scene()->findByName("Part"), nullptr);
    EXPECT_NE(engine_.scene()->resolve(o), nullptr);
}

// The root marks every drawn part of its hierarchy, children of children
// too, once each, and nothing that draws nothing.
TEST_F(SmallComponentsTest, ARootMarksEveryDrawnPartOfItsHierarchy) {
    engine::GameObject *root = nullptr, *sprite = nullptr, *deep = nullptr, *label = nullptr, *plain = nullptr;
    Bench([&](engine::Scene& s) {
        root = &s.createObject("Effect");
        root->addComponent<engine::SpriteRenderer>().setSprite("UI/Menu/fade");
        root->addComponent<Ostral::Effect::AutoDestroyMaterials>();
        sprite = &s.createObject("Sprite", root);
        sprite->addComponent<engine::SpriteRenderer>();
        // Draws nothing and so must stay unmarked, yet the search has to pass through it to reach
        // "Sparks" below.
        plain = &s.createObject("Plain", root);
        deep = &s.createObject("Sparks", plain);
        deep->addComponent<engine::ParticleSystem>();
        label = &s.createObject("Label", root);
        label->addComponent<engine::TextLabel>();
    });
    EXPECT_EQ(Count(*root), 1);
    for (engine::GameObject* part : {sprite, deep, label}) {
        // Stops the test if the marker is absent, since the next line dereferences it.
        ASSERT_EQ(Count(*part), 1) << part->name();
        // Only the root searches its hierarchy. Were the added markers roots as well, each would
        // mark its own children again and break the count of one.
        EXPECT_FALSE(part->getComponent<Ostral::Effect::AutoDestroyMaterials>()->IsRoot) << part->name();
    }
    EXPECT_EQ(Count(*plain), 0);
    // A non-root instance marks nothing further.
    engine_.scene()->createObject("Late", sprite).addComponent<engine::SpriteRenderer>();
    // Leaves time for the new object and its parent's marker to run before checking that nothing
    // was added.
    Frames(2);
    EXPECT_EQ(Count(*engine_.scene()->findByName("Late")), 0);
}

// A stretch of equal frames: count of them, each lasting that many seconds.
struct Frame {
    float seconds;
    int count;
};

TEST(FPSCounterTick, ReportsTheMeanRateOfEachInterval) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        float fps;
    };
    const Case cases[] = {
        {"steady 30", {{1.0f / 30.0f, 20}}, 30.0f},
        {"steady 60", {{1.0f / 60.0f, 40}}, 60.0f},
        // The mean of the rates, not frames over time: the interval ends in
        // the 8th frame at 25, after 10 at 50: (10 x 50 + 8 x 25) / 18.
        {"mixed", {{0.02f, 10}, {0.04f, 10}}, 700.0f / 18.0f},
    };
    for (const Case& c : cases) {
        Com::Quenby::Ostral::Utility::FPSCounter fps;
        // Starts a full interval by hand, as there is no scene here to start the component.
        fps.m_timeleft = fps.m_updateInterval;
        bool updated = false;
        // Stops at the first Tick that reports, so the counts in the table only need to be large
        // enough. In "mixed" that is after 10 x 0.02 + 8 x 0.04 = 0.52 s, with two frames left
        // over. The mean of the rates is 700 / 18, about 38.9, while 18 frames over 0.52 s would
        // give about 34.6.
        for (const Frame& f : c.frames)
            for (int i = 0; i < f.count && !updated; ++i) updated = fps.Tick(f.seconds);
        EXPECT_TRUE(updated) << c.name;
        EXPECT_NEAR(fps.m_fps, c.fps, 0.05f) << c.name;
        EXPECT_EQ(fps.m_frames, 0) << c.name;
        EXPECT_EQ(fps.m_accum, 0.0f) << c.name;
        // The next interval starts at full length; the time by which the last frame overshot is
        // not carried over.
        EXPECT_EQ(fps.m_timeleft, fps.m_updateInterval) << c.name;
    }
    Com::Quenby::Ostral::Utility::FPSCounter fps;
    fps.m_fps = 29.996f;
    // Two decimals, rounded and padded: 29.996 becomes 30.00 and 7.5 becomes 7.50.
    EXPECT_EQ(fps.Text(), "FPS: 30.00");
    fps.m_fps = 7.5f;
    EXPECT_EQ(fps.Text(), "FPS: 7.50");
}

TEST_F(SmallComponentsTest, TheReadoutIsShownOnlyWithItsSetting) {
    using Ostral::Utility::PresentationSettings;
    Load("Options");
    EXPECT_EQ(engine_.scene()->findByName("FPSCounter"), nullptr);
    PresentationSettings::DeclareSettings(engine_.settings());
    engine_.settings().set(PresentationSettings::FpsCounterSetting, "1", engine::Settings::Source::Flag);
    for (const char* scene : {"Options", "BattleStage"}) {
        Load(scene);
        // Twenty frames at 30 a second, the same stretch as the "steady 30" case, are enough for a
        // first rate.
        Frames(20);
        std::string text = Text("FPSCounter");
        EXPECT_EQ(text.rfind("FPS: ", 0), 0u) << scene << ": " << text;
        EXPECT_NE(text.find('.'), std::string::npos) << text;
        // In the top-right corner of the view.
        const engine::Bounds view = engine::Camera::main(*engine_.scene())->viewBounds();
        const engine::Vec3 at = Find("FPSCounter").worldPosition();
        EXPECT_LT(view.max().x - at.x, 0.5f) << scene;
        EXPECT_LT(view.max().y - at.y, 0.6f) << scene;
    }
    // A value that is not accepted is refused when it is set, before any screen reads it.
    EXPECT_THROW(engine_.settings().set(PresentationSettings::FpsCounterSetting, "yes", engine::Settings::Source::Flag),
                 std::exception);
}

}  // namespace
