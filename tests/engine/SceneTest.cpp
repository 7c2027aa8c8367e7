#include <string>
#include <vector>

#include "support/EngineFixture.h"

using engine::Component;
using engine::GameObject;

namespace {

// Records every hook into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
};

class Recorder : public Component {
public:
    Recorder(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
    void awake() override { j_.add(id_ + ".awake"); }
    void onEnable() override { j_.add(id_ + ".enable"); }
    void start() override { j_.add(id_ + ".start"); }
    void update() override {
        ++updates;
        j_.add(id_ + ".update");
        if (onUpdate) onUpdate();
    }
    void onDisable() override { j_.add(id_ + ".disable"); }
    void onDestroy() override { j_.add(id_ + ".destroy"); }

    std::function<void()> onUpdate;
    int updates = 0;

private:
    Journal& j_;
    std::string id_;
};

class SceneTest : public testsupport::EngineTest {
protected:
    // The journal outlives the scene: tear the scene down while it exists.
    void TearDown() override { engine_.scenes().loadNow("Test"); }
    Journal j;
};

TEST_F(SceneTest, LifecycleOrderAndStartBeforeFirstUpdate) {
    GameObject& o = scene().createObject("o");
    o.addComponent<Recorder>(j, "a");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.awake", "a.enable"}));
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(SceneTest, ComponentMadeDuringFrameStartsNextFrame) {
    GameObject& o = scene().createObject("maker");
    auto& maker = o.addComponent<Recorder>(j, "m");
    Recorder* made = nullptr;
    maker.onUpdate = [&] {
        if (made) return;
        GameObject& n = scene().createObject("new");
        made = &n.addComponent<Recorder>(j, "n");
        n.setLocalPosition({4, 0, 0});  // placed after creation, before its start
    };
    frames(1);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->started());
    EXPECT_EQ(made->updates, 0);
    frames(1);
    EXPECT_TRUE(made->started());
    EXPECT_EQ(made->updates, 1);
}

TEST_F(SceneTest, InactiveObjectDelaysStartAndSkipsUpdate) {
    GameObject& o = scene().createObject("o");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>(j, "r");
    frames(3);
    EXPECT_FALSE(r.started());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.awake"}));
    o.setActive(true);
    frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update"}));
    o.setActive(false);
    frames(1);
    EXPECT_EQ(j.lines.back(), "r.disable");
    EXPECT_EQ(r.updates, 1);
}

TEST_F(SceneTest, FindByTagAndNameActiveOnlyInCreationOrder) {
    GameObject& a = scene().createObject("unit");
    GameObject& b = scene().createObject("unit");
    GameObject& c = scene().createObject("unit");
    GameObject& d = scene().createObject("other");
    for (GameObject* o : {&a, &b, &c, &d}) o->setTag("ally");
    b.setActive(false);
    c.setTag("enemy");
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&a, &d}));
    EXPECT_EQ(scene().findByName("unit"), &a);
    a.setActive(false);
    EXPECT_EQ(scene().findByName("unit"), &c);
    b.setActive(true);
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&b, &d}));
    EXPECT_EQ(scene().findByTag("nothing"), nullptr);
}

TEST_F(SceneTest, TagSearchesFollowRetaggingAndDestruction) {
    // Tags change in any order; the searches still answer in creation order,
    // and a destroyed object leaves them at once and for good.
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b");
    GameObject& c = scene().createObject("c");
    c.setTag("ally");
    a.setTag("ally");  // older than the one already tagged
    b.setTag("enemy");
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&a, &c}));
    b.setTag("ally");
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&a, &b, &c}));
    EXPECT_EQ(scene().findAllByTag("enemy"), std::vector<GameObject*>{});
    a.setTag("enemy");
    a.setTag("ally");
    a.setTag("ally");  // the same tag again changes nothing
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&a, &b, &c}));
    EXPECT_EQ(scene().findByTag("ally"), &a);
    c.setTag(std::string(GameObject::kUntagged));
    GameObject& d = scene().createObject("d");
    EXPECT_EQ(scene().findAllByTag("Untagged"), (std::vector<GameObject*>{&c, &d}));
    scene().destroy(b);
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&a}));
    frames(1);  // b is freed
    GameObject& e = scene().createObject("e");
    e.setTag("ally");
    EXPECT_EQ(scene().findAllByTag("ally"), (std::vector<GameObject*>{&a, &e}));
    EXPECT_EQ(scene().findByTag("enemy"), nullptr);
}

TEST_F(SceneTest, DeferredDestroyAndStaleHandles) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent);
    parent.addComponent<Recorder>(j, "p");
    child.addComponent<Recorder>(j, "c");
    auto ph = parent.handle();
    auto ch = child.handle();
    frames(1);
    j.lines.clear();

    scene().destroy(parent);
    // Gone for lookups at once, freed only at the end of the frame.
    EXPECT_EQ(scene().resolve(ph), nullptr);
    EXPECT_EQ(scene().resolve(ch), nullptr);
    EXPECT_EQ(scene().findByName("child"), nullptr);
    EXPECT_EQ(scene().objectCount(), 2u);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.disable", "p.disable", "p.destroy", "c.destroy"}));
    frames(1);
    EXPECT_EQ(scene().objectCount(), 0u);

    // A slot reused by a new object does not revive the old handle.
    GameObject& fresh = scene().createObject("fresh");
    EXPECT_EQ(fresh.handle().index == ph.index || fresh.handle().index == ch.index, true);
    EXPECT_EQ(scene().resolve(ph), nullptr);
    EXPECT_EQ(scene().resolve(ch), nullptr);
    EXPECT_EQ(scene().resolve(fresh.handle()), &fresh);
    EXPECT_EQ(scene().resolve(engine::ObjectHandle{}), nullptr);
}

TEST_F(SceneTest, DestroyDuringUpdateKeepsWalkingSafely) {
    std::vector<Recorder*> rs;
    for (int i = 0; i < 4; ++i) rs.push_back(&scene().createObject("o").addComponent<Recorder>(j, std::to_string(i)));
    frames(1);
    rs[0]->onUpdate = [&] { scene().destroy(rs[2]->gameObject()); };
    frames(1);
    EXPECT_EQ(rs[1]->updates, 2);
    EXPECT_EQ(rs[3]->updates, 2);
    EXPECT_EQ(scene().objectCount(), 3u);
}

// An update that switches others on: a later one still updates in the same
// pass, an earlier one (already passed) from the next frame on.
TEST_F(SceneTest, SwitchedOnDuringUpdatesRunsInCreationOrder) {
    std::vector<Recorder*> rs;
    for (int i = 0; i < 4; ++i) rs.push_back(&scene().createObject("o").addComponent<Recorder>(j, std::to_string(i)));
    frames(1);
    rs[0]->gameObject().setActive(false);
    rs[3]->setEnabled(false);
    frames(1);
    j.lines.clear();
    rs[2]->onUpdate = [&] {
        rs[2]->onUpdate = nullptr;
        rs[0]->gameObject().setActive(true);
        rs[3]->setEnabled(true);
    };
    frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"1.update", "2.update", "0.enable", "3.enable", "3.update", "0.update",
                                                 "1.update", "2.update", "3.update"}));
}

// Components switched back on between frames, few or many at once and in
// any order, update in creation order among those still running.
TEST_F(SceneTest, ComponentsSwitchedBackOnUpdateInCreationOrder) {
    for (int back : {1, 2, 8, 9, 15}) {
        SCOPED_TRACE(back);
        constexpr int kCount = 16;
        std::vector<Recorder*> rs;
        for (int i = 0; i < kCount; ++i)
            rs.push_back(&scene().createObject("o").addComponent<Recorder>(j, std::to_string(i)));
        frames(1);
        // Every third one keeps running; the rest go off, then `back` of
        // them come on again, scrambled.
        std::vector<bool> on(kCount);
        for (int i = 0; i < kCount; ++i) {
            on[static_cast<std::size_t>(i)] = i % 3 == 0;
            if (!on[static_cast<std::size_t>(i)]) rs[static_cast<std::size_t>(i)]->gameObject().setActive(false);
        }
        frames(1);
        for (int k = 0, n = 0; n < back && k < kCount * 2; ++k) {
            const int i = (k * 7 + 3) % kCount;
            if (on[static_cast<std::size_t>(i)]) continue;
            on[static_cast<std::size_t>(i)] = true;
            rs[static_cast<std::size_t>(i)]->gameObject().setActive(true);
            ++n;
        }
        j.lines.clear();
        frames(1);
        std::vector<std::string> want;
        for (int i = 0; i < kCount; ++i)
            if (on[static_cast<std::size_t>(i)]) want.push_back(std::to_string(i) + ".update");
        EXPECT_EQ(j.lines, want);
        for (Recorder* r : rs) scene().destroy(r->gameObject());
        frames(1);
    }
}

TEST_F(SceneTest, SceneLoadReplacesAtEndOfFrame) {
    int built = 0;
    engine_.scenes().registerScene("Next", [&](engine::Scene& s) {
        ++built;
        s.createObject("next-object");
    });
    GameObject& o = scene().createObject("old");
    auto& r = o.addComponent<Recorder>(j, "old");
    r.onUpdate = [&] { engine_.scenes().load("Next"); };
    frames(1);
    // The frame that asked finished in the old scene, then the new one came.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine_.scene()->name(), "Next");
    EXPECT_NE(engine_.scene()->findByName("next-object"), nullptr);
    EXPECT_EQ(j.lines.back(), "old.destroy");
    EXPECT_THROW(engine_.scenes().load("Nowhere"), engine::SceneError);
}

TEST_F(SceneTest, AnimationEventsReachComponentsThatAnswer) {
    GameObject& o = scene().createObject("o");
    auto& a = o.addComponent<Recorder>(j, "a");
    auto& b = o.addComponent<Recorder>(j, "b");
    int aHits = 0;
    std::string got;
    a.answer("Attack", [&](const engine::EventArgs& e) {
        ++aHits;
        got = e.stringValue;
    });
    b.answer("Other", [&](const engine::EventArgs&) { FAIL(); });
    EXPECT_TRUE(o.sendEvent("Attack", {0, 0.0f, "x"}));
    EXPECT_FALSE(o.sendEvent("Nobody", {}));
    EXPECT_EQ(aHits, 1);
    EXPECT_EQ(got, "x");
}

}  // namespace

namespace {

// Systems that hear of objects leaving the active hierarchy, and one that
// does not (it keeps the empty default).
struct Listening : engine::SceneSystem {
    static constexpr engine::Phase kPhase = engine::Phase::Tweens;
    explicit Listening(engine::Scene&) {}
    void step() override {}
    void onObjectDeactivated(GameObject& o) override { heard.push_back(o.name()); }
    std::vector<std::string> heard;
};
struct Deaf : engine::SceneSystem {
    static constexpr engine::Phase kPhase = engine::Phase::Tweens;
    explicit Deaf(engine::Scene&) {}
    void step() override {}
};
struct AlsoListening : Listening {
    using Listening::Listening;
};

TEST_F(SceneTest, EverySystemThatListensHearsEveryDeactivationChildrenFirst) {
    auto& first = scene().system<Listening>();
    scene().system<Deaf>();
    auto& last = scene().system<AlsoListening>();
    GameObject& root = scene().createObject("root");
    scene().createObject("kid", &root);
    for (int round = 0; round < 3; ++round) {  // the deaf one is skipped after its first call, no other
        root.setActive(false);
        root.setActive(true);
    }
    const std::vector<std::string> expected{"kid", "root", "kid", "root", "kid", "root"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(last.heard, expected);
}

// Makes the other listeners on its first call: they are asked from the next
// deactivation on, and the list growing under the loop must not upset it.
struct Founding : engine::SceneSystem {
    static constexpr engine::Phase kPhase = engine::Phase::Tweens;
    explicit Founding(engine::Scene& s) : scene(s) {}
    void step() override {}
    void onObjectDeactivated(GameObject& o) override {
        heard.push_back(o.name());
        scene.system<Listening>();
        scene.system<AlsoListening>();
    }
    engine::Scene& scene;
    std::vector<std::string> heard;
};

TEST_F(SceneTest, ASystemMadeWhileADeactivationIsHeardHearsTheNextOnes) {
    auto& founding = scene().system<Founding>();
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b");
    a.setActive(false);
    b.setActive(false);
    EXPECT_EQ(founding.heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scene().system<Listening>().heard, std::vector<std::string>{"b"});
    EXPECT_EQ(scene().system<AlsoListening>().heard, std::vector<std::string>{"b"});
}

}  // namespace
