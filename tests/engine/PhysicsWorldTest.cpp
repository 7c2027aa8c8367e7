#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "ContactRecorder.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::ContactRecorder;

class PhysicsWorldTest : public testsupport::EngineTest {
protected:
    GameObject& circle(const std::string& name, Vec3 at, float radius = 0.5f) {
        GameObject& o = scene().createObject(name);
        o.setLocalPosition(at);
        o.addComponent<CircleCollider2D>().setRadius(radius);
        o.addComponent<ContactRecorder>(log);
        return o;
    }
    GameObject& circleOn(int layer, const std::string& name, Vec3 at) {
        GameObject& o = circle(name, at);
        o.getComponent<CircleCollider2D>()->setLayer(layer);
        return o;
    }
    void step() { scene().system<engine::PhysicsWorld>().simulate(1.0f / 30.0f); }
    // Pairs of colliders by creation index, older first.
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
    static bool touching(const GameObject& a, const GameObject& b) {
        return a.activeInHierarchy() && b.activeInHierarchy() &&
               a.getComponent<CircleCollider2D>()->overlaps(*b.getComponent<CircleCollider2D>());
    }
    // The callbacks of one step as a plain scan of every pair in creation
    // order finds them, given the pairs touching `before`; `now` gets the
    // pairs touching after it.
    static std::vector<std::string> scanPairs(const std::vector<GameObject*>& all, const Pairs& before, Pairs& now) {
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const bool was = std::find(before.begin(), before.end(), std::pair{i, j}) != before.end();
                const bool is = touching(*all[i], *all[j]);
                if (!was && !is) continue;
                const char* what = !was ? " enter " : is ? " stay " : " exit ";
                expected.push_back(all[i]->name() + what + all[j]->name());
                expected.push_back(all[j]->name() + what + all[i]->name());
                if (is) now.emplace_back(i, j);
            }
        }
        return expected;
    }
    std::vector<std::string> take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, StartStayEveryStepThenEndOnSeparation) {
    GameObject& a = circle("a", {0, 0});
    circle("b", {0.8f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a")) << "step " << i;
    }
    a.setLocalPosition({-5, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
    step();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsWorldTest, PairsAreReportedInCreationOrderWhateverTheirPositions) {
    // Created c, a, b from right to left: the sweep meets them in the other order.
    circle("c", {2.0f, 0});
    circle("a", {1.2f, 0});
    circle("b", {0.4f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("c enter a", "a enter c", "a enter b", "b enter a"));
    step();
    EXPECT_THAT(take(), ElementsAre("c stay a", "a stay c", "a stay b", "b stay a"));
}

// Every way of switching a collider off ends its contacts for both sides at once.
TEST_F(PhysicsWorldTest, SwitchingOffEndsContactsForBothSides) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> switchOff;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& o) { o.getComponent<CircleCollider2D>()->setEnabled(false); }},
        {"object deactivated", [](GameObject& o) { o.setActive(false); }},
        {"parent deactivated", [](GameObject& o) { o.parent()->setActive(false); }},
        {"object destroyed", [](GameObject& o) { o.scene().destroy(o); }},
        {"parent destroyed", [](GameObject& o) { o.scene().destroy(*o.parent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene().createObject("parent");
        GameObject& a = circle("a", {0, 0});
        a.setParent(&parent);
        GameObject& b = circle("b", {0.5f, 0});
        step();
        take();
        c.switchOff(a);
        EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
        step();
        EXPECT_THAT(take(), IsEmpty());
        EXPECT_EQ(scene().system<engine::PhysicsWorld>().contactCount(), 0u);
        scene().destroy(parent);
        scene().destroy(b);
        scene().flushDestroyed();
    }
}

TEST_F(PhysicsWorldTest, SwitchedBackOnStartsAgain) {
    GameObject& a = circle("a", {0, 0});
    circle("b", {0.5f, 0});
    step();
    a.setActive(false);
    step();
    take();
    a.setActive(true);
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
}

TEST_F(PhysicsWorldTest, InactiveObjectsTakeNoPart) {
    GameObject& a = circle("a", {0, 0});
    circle("b", {0.5f, 0});
    a.setActive(false);
    step();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsWorldTest, DestroyedColliderHandleResolvesToNull) {
    GameObject& a = circle("a", {0, 0});
    auto& world = scene().system<engine::PhysicsWorld>();
    auto handle = engine::PhysicsWorld::handleOf(*a.getComponent<CircleCollider2D>());
    EXPECT_EQ(world.resolve(handle), a.getComponent<CircleCollider2D>());
    scene().destroy(a);
    scene().flushDestroyed();
    EXPECT_EQ(world.resolve(handle), nullptr);
    GameObject& again = circle("again", {0, 0});  // may reuse the slot
    EXPECT_EQ(world.resolve(handle), nullptr);
    EXPECT_NE(world.resolve(engine::PhysicsWorld::handleOf(*again.getComponent<CircleCollider2D>())), nullptr);
}

// A callback that switches off a third collider: its end is sent once, and a
// contact it would have started this step is neither started nor ended.
class SwitchOffOnEnter : public engine::Component {
public:
    GameObject* victim = nullptr;
    void onTriggerEnter(engine::Collider2D&) override {
        if (victim) victim->setActive(false);
        victim = nullptr;
    }
};

TEST_F(PhysicsWorldTest, CallbackSwitchingAnotherOffDuringTheStep) {
    circle("a", {0, 0});
    GameObject& b = circle("b", {0.5f, 0});
    step();
    take();
    GameObject& c = circle("c", {-0.5f, 0});
    c.addComponent<SwitchOffOnEnter>().victim = &b;
    step();  // pairs: (a,b) stay, (a,c) enter -> b switched off, (b,c) never starts
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a", "a enter c", "c enter a", "a exit b", "b exit a"));
    step();
    EXPECT_THAT(take(), ElementsAre("a stay c", "c stay a"));
}

// A weapon destroying itself at its first hit: it hears that start and its
// end; the other side and the other contact never started, so hear nothing.
class DestroySelfOnEnter : public engine::Component {
public:
    void onTriggerEnter(engine::Collider2D&) override { scene().destroy(gameObject()); }
};

TEST_F(PhysicsWorldTest, DestroyedByItsOwnCallback) {
    GameObject& weapon = circle("weapon", {0, 0});
    weapon.addComponent<DestroySelfOnEnter>();
    circle("x", {0.5f, 0});
    circle("y", {-0.9f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("weapon enter x", "weapon exit x"));
    scene().flushDestroyed();
    step();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsWorldTest, SameObjectAndNonTriggerPairsAreNotReported) {
    GameObject& a = circle("a", {0, 0});
    a.addComponent<BoxCollider2D>();  // overlaps a's circle: same object
    GameObject& b = circle("b", {0.5f, 0});
    a.getComponent<CircleCollider2D>()->setTrigger(false);
    b.getComponent<CircleCollider2D>()->setTrigger(false);
    step();
    // The box (a trigger) still meets b's circle.
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
    a.getComponent<BoxCollider2D>()->setTrigger(false);
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhichPairsTouch) {
    auto& world = scene().system<engine::PhysicsWorld>();
    circleOn(1, "a", {0, 0});
    GameObject& b = circleOn(1, "b", {0.3f, 0});
    circleOn(2, "c", {0.6f, 0});
    world.setLayerCollision(1, 1, false);
    EXPECT_FALSE(world.layersCollide(1, 1));
    EXPECT_TRUE(world.layersCollide(1, 2));
    step();
    EXPECT_THAT(take(), ElementsAre("a enter c", "c enter a", "b enter c", "c enter b"));
    // Forbidding a pair of layers ends its contacts at the next step, both ways round.
    world.setLayerCollision(2, 1, false);
    EXPECT_FALSE(world.layersCollide(1, 2));
    step();
    EXPECT_THAT(take(), ElementsAre("a exit c", "c exit a", "b exit c", "c exit b"));
    b.getComponent<CircleCollider2D>()->setLayer(0);
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "b enter c", "c enter b"));
}

// Many colliders in a heap: the pairs come out in (older, newer) order, as a
// plain scan of every pair in creation order finds them. Counts with a few
// dozen pairs up to thousands (the new pairs are put in order by a plain sort
// or by counting sorts), past 64 colliders, and past the pair matrices'
// limit.
class CrowdedPairsTest : public PhysicsWorldTest, public testing::WithParamInterface<int> {};

TEST_P(CrowdedPairsTest, PairsComeInCreationOrder) {
    const int count = GetParam();
    const float reach = 0.05f * static_cast<float>(count);  // the same crowding at every count
    engine::Random random(5);
    std::vector<GameObject*> all;
    for (int i = 0; i < count; ++i)
        all.push_back(&circle("o" + std::to_string(i), {random.range(-reach, reach), random.range(-1.0f, 1.0f)},
                              random.range(0.2f, 0.8f)));
    step();
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[i]->getComponent<CircleCollider2D>()->overlaps(*all[j]->getComponent<CircleCollider2D>())) {
                expected.push_back(all[i]->name() + " enter " + all[j]->name());
                expected.push_back(all[j]->name() + " enter " + all[i]->name());
            }
    ASSERT_GT(expected.size(), static_cast<std::size_t>(count) * 2);
    EXPECT_EQ(take(), expected);
    // Then every other one moves a little: those pairs start, stay or end
    // while the pairs of two still ones stay, all in creation order.
    Pairs before, now;
    scanPairs(all, {}, before);
    for (std::size_t i = 0; i < all.size(); i += 2) {
        Vec3 p = all[i]->localPosition();
        all[i]->setLocalPosition({p.x + random.range(-0.4f, 0.4f), p.y, p.z});
    }
    step();
    EXPECT_EQ(take(), scanPairs(all, before, now));
}

// Past 1024 colliders the world's pair matrices only grow.
INSTANTIATE_TEST_SUITE_P(Counts, CrowdedPairsTest, testing::Values(60, 200, 600, 1100));

// A heap of colliders on several layers, triggers and not, with some layer
// pairs (one layer with itself among them) switched off: the world sweeps
// each layer's triggers and non-triggers only against the groups they can
// pair with, and must find just the pairs a plain scan of every pair finds,
// also once half of them moved and once the matrix changed again.
TEST_F(PhysicsWorldTest, LayersAndTriggersInACrowdPairAsAPlainScanFindsThem) {
    auto& world = scene().system<engine::PhysicsWorld>();
    world.setLayerCollision(1, 2, false);
    world.setLayerCollision(3, 3, false);
    world.setLayerCollision(0, 3, false);
    engine::Random random(11);
    std::vector<GameObject*> all;
    for (int i = 0; i < 160; ++i) {
        GameObject& o =
            circleOn(i % 4, "o" + std::to_string(i), {random.range(-6.0f, 6.0f), random.range(-1.0f, 1.0f)});
        auto* c = o.getComponent<CircleCollider2D>();
        c->setRadius(random.range(0.1f, 0.9f));
        c->setTrigger(i % 3 != 0);
        all.push_back(&o);
    }
    auto pairs = [&] {
        Pairs out;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const auto& a = *all[i]->getComponent<CircleCollider2D>();
                const auto& b = *all[j]->getComponent<CircleCollider2D>();
                if ((a.isTrigger() || b.isTrigger()) && world.layersCollide(a.layer(), b.layer()) && a.overlaps(b))
                    out.emplace_back(i, j);
            }
        return out;
    };
    // The callbacks of a step, in pair order, from the pairs before and after it.
    auto expect = [&](const Pairs& before, const Pairs& now) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const bool was = std::find(before.begin(), before.end(), std::pair{i, j}) != before.end();
                const bool is = std::find(now.begin(), now.end(), std::pair{i, j}) != now.end();
                if (!was && !is) continue;
                const char* what = !was ? " enter " : is ? " stay " : " exit ";
                out.push_back(all[i]->name() + what + all[j]->name());
                out.push_back(all[j]->name() + what + all[i]->name());
            }
        return out;
    };
    Pairs before = pairs();
    ASSERT_GT(before.size(), 100u);
    step();
    EXPECT_EQ(take(), expect({}, before));
    for (std::size_t i = 0; i < all.size(); i += 2) {
        Vec3 p = all[i]->localPosition();
        all[i]->setLocalPosition({p.x + random.range(-0.5f, 0.5f), p.y + random.range(-0.3f, 0.3f), p.z});
    }
    Pairs now = pairs();
    step();
    EXPECT_EQ(take(), expect(before, now));
    world.setLayerCollision(3, 3, true);
    world.setLayerCollision(1, 0, false);
    before = now;
    now = pairs();
    step();
    EXPECT_EQ(take(), expect(before, now));
    EXPECT_EQ(world.contactCount(), now.size());
}

// The sweep keeps each collider in a group by layer and trigger: switching
// either while standing still moves it to another group, where it pairs
// with what that group may pair with, and from where it can still leave.
TEST_F(PhysicsWorldTest, SwitchingTriggerOrLayerInPlaceMovesTheColliderAcrossGroups) {
    GameObject& a = circleOn(1, "a", {0, 0});
    GameObject& b = circleOn(2, "b", {0.3f, 0});
    GameObject& c = circleOn(2, "c", {0.6f, 0});
    b.getComponent<CircleCollider2D>()->setTrigger(false);
    c.getComponent<CircleCollider2D>()->setTrigger(false);
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a enter c", "c enter a"));
    c.getComponent<CircleCollider2D>()->setTrigger(true);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a", "a stay c", "c stay a", "b enter c", "c enter b"));
    a.getComponent<CircleCollider2D>()->setTrigger(false);
    auto& world = scene().system<engine::PhysicsWorld>();
    world.setLayerCollision(1, 1, false);
    b.getComponent<CircleCollider2D>()->setLayer(1);
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a", "a stay c", "c stay a", "b stay c", "c stay b"));
    scene().destroy(b);
    scene().flushDestroyed();
    EXPECT_THAT(take(), ElementsAre("b exit c", "c exit b"));
    step();
    EXPECT_THAT(take(), ElementsAre("a stay c", "c stay a"));
    EXPECT_EQ(world.contactCount(), 1u);
}

// The world keeps each collider's world shape while nothing it is made of
// changes: changing the shape itself, or moving or scaling an ancestor,
// must be seen at the next step although the collider's object stands still.
TEST_F(PhysicsWorldTest, ShapeChangesAreSeenWhileTheObjectStandsStill) {
    GameObject& a = circle("a", {0, 0}, 0.5f);
    GameObject& b = circle("b", {2, 0}, 0.5f);
    auto& rb = *b.getComponent<CircleCollider2D>();
    step();
    EXPECT_THAT(take(), IsEmpty());
    rb.setRadius(1.6f);
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
    rb.setOffset({3, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
    rb.setOffset({0, 0});
    rb.setRadius(0.5f);
    auto& box = a.addComponent<BoxCollider2D>();
    box.setSize({0.2f, 0.2f});
    step();
    EXPECT_THAT(take(), IsEmpty());
    box.setSize({3.2f, 0.2f});
    step();
    EXPECT_THAT(take(), ElementsAre("b enter a", "a enter b"));  // b's circle is older than a's box
}

TEST_F(PhysicsWorldTest, MovingOrScalingAParentMovesItsChildsShape) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent);
    child.setLocalPosition({0.5f, 0});
    child.addComponent<CircleCollider2D>().setRadius(0.5f);
    child.addComponent<ContactRecorder>(log);
    circle("other", {3, 0}, 0.5f);
    step();
    EXPECT_THAT(take(), IsEmpty());
    parent.setLocalPosition({1.7f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("child enter other", "other enter child"));
    parent.setLocalPosition({0, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("child exit other", "other exit child"));
    parent.setLocalScale({3, 3, 1});  // centre at 1.5, radius 1.5
    step();
    EXPECT_THAT(take(), ElementsAre("child enter other", "other enter child"));
    GameObject& holder = scene().createObject("holder");
    holder.setLocalPosition({-10, 0});
    parent.setParent(&holder);
    step();
    EXPECT_THAT(take(), ElementsAre("child exit other", "other exit child"));
}

// A collider off its object's centre: moves alone only carry its shape
// along, a turn or scale of an ancestor swings and sizes it anew (and later
// moves carry the new shape).
TEST_F(PhysicsWorldTest, AnOffsetShapeFollowsMovesTurnsAndScales) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent);
    auto& box = child.addComponent<BoxCollider2D>();
    box.setSize({0.4f, 0.4f});
    box.setOffset({1, 0});
    child.addComponent<ContactRecorder>(log);
    circle("right", {3, 0}, 0.5f);
    circle("left", {-3, 0}, 0.5f);
    step();
    EXPECT_THAT(take(), IsEmpty());
    parent.setLocalPosition({1.5f, 0});  // box at 2.5
    step();
    EXPECT_THAT(take(), ElementsAre("child enter right", "right enter child"));
    parent.setLocalRotation(180.0f);  // box at 0.5
    step();
    EXPECT_THAT(take(), ElementsAre("child exit right", "right exit child"));
    parent.setLocalPosition({-1.5f, 0});  // box at -2.5
    step();
    EXPECT_THAT(take(), ElementsAre("child enter left", "left enter child"));
    parent.setLocalPosition({0, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("child exit left", "left exit child"));
    parent.setLocalScale({3, 1, 1});  // box at -3, three times as wide
    step();
    EXPECT_THAT(take(), ElementsAre("child enter left", "left enter child"));
    parent.setLocalPosition({-4.5f, 0});  // box from -8.1 to -6.9
    step();
    EXPECT_THAT(take(), ElementsAre("child exit left", "left exit child"));
    EXPECT_NEAR(box.bounds().size.x, 1.2f, 1e-5f);
}

// Colliders moving past each other, leaving, coming back and new ones
// joining, with one step where all of them jump: every step's callbacks are
// what a plain scan of every pair in creation order gives.
TEST_F(PhysicsWorldTest, PairsStayInCreationOrderAsCollidersCrossComeAndGo) {
    engine::Random random(11);
    std::vector<GameObject*> all;
    std::vector<float> speed;
    auto add = [&] {
        const std::string name = "o" + std::to_string(all.size());
        all.push_back(&circle(name, {random.range(-4.0f, 4.0f), random.range(-0.5f, 0.5f)}, random.range(0.2f, 0.6f)));
        speed.push_back(random.range(-0.4f, 0.4f));
    };
    for (int i = 0; i < 40; ++i) add();
    Pairs before;  // touching after the last step
    for (int stepNo = 0; stepNo < 40; ++stepNo) {
        SCOPED_TRACE(stepNo);
        if (stepNo == 20)
            for (GameObject* o : all) o->setLocalPosition({random.range(-4.0f, 4.0f), random.range(-0.5f, 0.5f)});
        if (stepNo % 7 == 3) {
            // One leaves (its ends go out at once) and one joins.
            GameObject* leaving = all[static_cast<std::size_t>(random.range(0, static_cast<int>(all.size())))];
            leaving->setActive(!leaving->activeSelf());
            std::erase_if(before, [&](const auto& p) {
                return !touching(*all[p.first], *all[p.second]) &&
                       (all[p.first] == leaving || all[p.second] == leaving);
            });
            add();
            take();
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            Vec3 p = all[i]->localPosition();
            all[i]->setLocalPosition({p.x + speed[i], p.y, p.z});
        }
        step();
        Pairs now;
        const std::vector<std::string> expected = scanPairs(all, before, now);
        ASSERT_EQ(take(), expected);
        before = now;
    }
}

// The world tests again only the pairs of colliders that changed. Most of
// the crowd stands still while a few walk, one jumps far off and back, one
// is switched off and on again between two steps (its pairs end and start
// again where it stands), and now and then all of them move at once: every
// step's callbacks are still what a plain scan of every pair gives.
TEST_F(PhysicsWorldTest, PairsOfStillCollidersStayAsTheyWereWhileOthersMove) {
    engine::Random random(23);
    std::vector<GameObject*> all;
    for (int i = 0; i < 90; ++i)
        all.push_back(&circle("o" + std::to_string(i), {random.range(-6.0f, 6.0f), random.range(-0.5f, 0.5f)},
                              random.range(0.2f, 0.6f)));
    auto index = [&] { return static_cast<std::size_t>(random.range(0, static_cast<int>(all.size()))); };
    Pairs before;
    Vec3 parked;
    std::size_t jumper = 0;
    for (int stepNo = 0; stepNo < 60; ++stepNo) {
        SCOPED_TRACE(stepNo);
        const bool crowdMoves = stepNo % 10 == 9;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!crowdMoves && i % 11 != static_cast<std::size_t>(stepNo) % 11) continue;
            Vec3 p = all[i]->localPosition();
            all[i]->setLocalPosition({p.x + random.range(-0.3f, 0.3f), p.y, p.z});
        }
        if (stepNo % 6 == 2) {
            jumper = index();
            parked = all[jumper]->localPosition();
            all[jumper]->setLocalPosition({100, 0});
        } else if (stepNo % 6 == 4) {
            all[jumper]->setLocalPosition(parked);
        }
        if (stepNo % 5 == 3) {
            GameObject* flicker = all[index()];
            flicker->setActive(false);
            flicker->setActive(true);
            std::erase_if(before, [&](const auto& p) { return all[p.first] == flicker || all[p.second] == flicker; });
            take();  // its ends, heard at once
        }
        step();
        Pairs now;
        const std::vector<std::string> expected = scanPairs(all, before, now);
        ASSERT_GT(now.size(), 64u);
        ASSERT_EQ(take(), expected);
        before = now;
    }
}

// A collider switched off and on again, by a callback or between steps,
// without moving: the pairs it had end at once and start again at the next
// step, although nothing about its place changed.
class FlickerOnEnter : public engine::Component {
public:
    GameObject* victim = nullptr;
    void onTriggerEnter(engine::Collider2D&) override {
        if (!victim) return;
        victim->setActive(false);
        victim->setActive(true);
        victim = nullptr;
    }
};

TEST_F(PhysicsWorldTest, SwitchedOffAndOnInPlaceStartsAgain) {
    GameObject& a = circle("a", {0, 0});
    circle("b", {0.5f, 0});
    step();
    take();
    a.getComponent<CircleCollider2D>()->setEnabled(false);
    a.getComponent<CircleCollider2D>()->setEnabled(true);
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
    GameObject& c = circle("c", {-0.6f, 0});  // apart from b
    c.addComponent<FlickerOnEnter>().victim = &a;
    step();  // (a,b) stay, then (a,c) starts and a flickers: both end
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a", "a enter c", "c enter a", "a exit b", "b exit a",
                                    "a exit c", "c exit a"));
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a enter c", "c enter a"));
}

// A collider leaving the world closes up the registration order the pairs
// are kept by: pairs of later colliders stay as they were, in order, and a
// newcomer's pairs fall into place among them.
TEST_F(PhysicsWorldTest, PairsStayWhenAnOlderColliderLeavesTheWorld) {
    auto& world = scene().system<engine::PhysicsWorld>();
    GameObject& a = circle("a", {-5, 0});
    GameObject& b = circle("b", {0, 0});
    GameObject& c = circle("c", {0.5f, 0});
    circle("x", {-5.5f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("a enter x", "x enter a", "b enter c", "c enter b"));
    scene().destroy(a);
    scene().flushDestroyed();
    EXPECT_THAT(take(), ElementsAre("a exit x", "x exit a"));
    step();
    EXPECT_THAT(take(), ElementsAre("b stay c", "c stay b"));
    EXPECT_TRUE(world.touching(*b.getComponent<CircleCollider2D>(), *c.getComponent<CircleCollider2D>()));
    circle("d", {0.25f, 0.3f});
    step();
    EXPECT_THAT(take(), ElementsAre("b stay c", "c stay b", "b enter d", "d enter b", "c enter d", "d enter c"));
    c.setLocalPosition({3, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("b exit c", "c exit b", "b stay d", "d stay b", "c exit d", "d exit c"));
}

// Turning a layer pair's stays off or on, or its collisions, is seen at the
// next step although no collider moved.
TEST_F(PhysicsWorldTest, LayerMatricesChangedWhileNothingMoves) {
    auto& world = scene().system<engine::PhysicsWorld>();
    circleOn(1, "a", {0, 0});
    circleOn(2, "b", {0.5f, 0});
    step();
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a stay b", "b stay a"));
    world.setLayerStays(1, 2, false);
    step();
    EXPECT_THAT(take(), IsEmpty());
    world.setLayerStays(1, 2, true);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    world.setLayerCollision(1, 2, false);
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
    world.setLayerCollision(1, 2, true);
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
}

// Layer pairs whose stays are off still start and end; other pairs' stays,
// and theirs once switched back on, go out in pair order as before.
TEST_F(PhysicsWorldTest, LayerPairsWithoutStaysStillStartAndEnd) {
    auto& world = scene().system<engine::PhysicsWorld>();
    circleOn(1, "a", {0, 0});
    GameObject& b = circleOn(2, "b", {0.3f, 0});
    circleOn(1, "c", {0.6f, 0});
    world.setLayerStays(2, 1, false);
    EXPECT_FALSE(world.layerStaysHeard(1, 2));
    EXPECT_TRUE(world.layerStaysHeard(1, 1));
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a enter c", "c enter a", "b enter c", "c enter b"));
    step();
    EXPECT_THAT(take(), ElementsAre("a stay c", "c stay a"));
    b.setLocalPosition({-3, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a", "a stay c", "c stay a", "b exit c", "c exit b"));
    b.setLocalPosition({0.3f, 0});
    world.setLayerStays(1, 2, true);
    step();
    step();
    take();
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a", "a stay c", "c stay a", "b stay c", "c stay b"));
}

// A collider that changes layer while its pair touches: the pair goes on
// (the layers still collide) and its stays are heard or not as the new
// layers say, from the next step.
TEST_F(PhysicsWorldTest, StaysFollowALayerChangeWhileThePairTouches) {
    auto& world = scene().system<engine::PhysicsWorld>();
    circleOn(1, "a", {0, 0});
    GameObject& b = circleOn(2, "b", {0.3f, 0});
    world.setLayerStays(1, 2, false);
    step();
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
    b.getComponent<CircleCollider2D>()->setLayer(3);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    b.getComponent<CircleCollider2D>()->setLayer(2);
    step();
    step();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(world.contactCount(), 1u);
}

// A silent pair sends nothing; moved onto a heard layer while it touches,
// it goes on as started (stays from the next step, no start), and moved
// back it leaves without an end. Switched off and on again in between, its
// pair ended: it starts afresh.
TEST_F(PhysicsWorldTest, ASilentPairTurnedHeardGoesOnAsStarted) {
    auto& world = scene().system<engine::PhysicsWorld>();
    world.setLayerSilent(1, 2, true);
    EXPECT_TRUE(world.layersSilent(2, 1));
    EXPECT_FALSE(world.layersSilent(1, 1));
    GameObject& a = circleOn(1, "a", {0, 0});
    circleOn(2, "b", {0.5f, 0});
    step();
    step();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(world.contactCount(), 0u);
    auto& c = *a.getComponent<CircleCollider2D>();
    c.setLayer(3);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    c.setLayer(1);
    step();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(world.contactCount(), 0u);
    c.setLayer(3);
    a.setActive(false);
    a.setActive(true);
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a"));
    // Moved apart as it turns heard: it ends at once, as a tracked pair would.
    c.setLayer(1);
    step();
    c.setLayer(3);
    a.setLocalPosition({5, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("a exit b", "b exit a"));
}

// Colliders joining past the room the world keeps for its pairs: the pairs
// already touching go on as they were (stays, not starts, in pair order)
// while the newcomers' own pairs start among them.
TEST_F(PhysicsWorldTest, PairsStayAsTheWorldOutgrowsItsRoom) {
    auto& world = scene().system<engine::PhysicsWorld>();
    std::vector<GameObject*> all;
    auto add = [&](float x) { all.push_back(&circle("o" + std::to_string(all.size()), {x, 0}, 0.3f)); };
    for (int i = 0; i < 100; ++i) add(0.5f * static_cast<float>(i));
    step();
    take();
    Pairs before, now;
    scanPairs(all, {}, before);
    for (int i = 0; i < 60; ++i) add(-100.0f - 0.5f * static_cast<float>(i));
    step();
    EXPECT_EQ(take(), scanPairs(all, before, now));
    EXPECT_EQ(world.contactCount(), now.size());
    EXPECT_EQ(now.size(), 99u + 59u);
    EXPECT_TRUE(world.touching(*all[98]->getComponent<CircleCollider2D>(), *all[99]->getComponent<CircleCollider2D>()));
    EXPECT_FALSE(
        world.touching(*all[99]->getComponent<CircleCollider2D>(), *all[100]->getComponent<CircleCollider2D>()));
}

// Past 4,096 colliders a row's words in use take more than one word to
// note: pairs far along a row still start, stay and end in pair order.
TEST_F(PhysicsWorldTest, PairsFarAlongTheRowsOfAManyColliderWorld) {
    std::vector<GameObject*> all;
    for (int i = 0; i < 4200; ++i) all.push_back(&circle("o" + std::to_string(i), {10.0f * static_cast<float>(i), 0}));
    step();
    ASSERT_THAT(take(), IsEmpty());
    all[4150]->setLocalPosition({0.5f, 0});
    all[4199]->setLocalPosition({41000.5f, 0});
    all[4100]->setLocalPosition({41000.0f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("o0 enter o4150", "o4150 enter o0", "o4100 enter o4199", "o4199 enter o4100"));
    step();
    EXPECT_THAT(take(), ElementsAre("o0 stay o4150", "o4150 stay o0", "o4100 stay o4199", "o4199 stay o4100"));
    all[4150]->setLocalPosition({-5.0f, 0});
    step();
    EXPECT_THAT(take(), ElementsAre("o0 exit o4150", "o4150 exit o0", "o4100 stay o4199", "o4199 stay o4100"));
    all[4199]->setActive(false);
    EXPECT_THAT(take(), ElementsAre("o4100 exit o4199", "o4199 exit o4100"));
    step();
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(scene().system<engine::PhysicsWorld>().contactCount(), 0u);
}

// Stays go only to the components that listen: a listener added while the
// pair touches hears the next stay, one switched off hears none until it is
// back on, and one that never listened is not called.
TEST_F(PhysicsWorldTest, StaysReachListenersAddedOrSwitchedBackOn) {
    class Quiet : public engine::Component {};
    GameObject& a = circle("a", {0, 0});
    circle("b", {0.5f, 0});
    a.addComponent<Quiet>();
    step();
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a stay b", "b stay a"));
    std::vector<std::string> second;
    auto& late = a.addComponent<ContactRecorder>(second);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    EXPECT_THAT(second, ElementsAre("a stay b"));
    late.setEnabled(false);
    step();
    EXPECT_THAT(second, ElementsAre("a stay b"));
    late.setEnabled(true);
    step();
    EXPECT_THAT(second, ElementsAre("a stay b", "a stay b"));
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a", "a stay b", "b stay a"));
}

// Changes the other side's listeners from its own stay callback, before the
// other side hears the same stay.
class ListenerMeddler : public engine::Component {
public:
    std::function<void()> onStay;
    void onTriggerStay(engine::Collider2D&) override {
        if (onStay) std::exchange(onStay, nullptr)();
    }
};

TEST_F(PhysicsWorldTest, StaysFollowListenersChangedByTheOtherSideWithinTheStay) {
    GameObject& a = circle("a", {0, 0});
    GameObject& b = circle("b", {0.5f, 0});
    auto& meddler = a.addComponent<ListenerMeddler>();
    auto& heard = *b.getComponent<ContactRecorder>();
    step();
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a stay b", "b stay a"));
    meddler.onStay = [&] { heard.setEnabled(false); };
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b"));
    meddler.onStay = [&] { heard.setEnabled(true); };
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    std::vector<std::string> second;
    meddler.onStay = [&] { b.addComponent<ContactRecorder>(second); };
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    EXPECT_THAT(second, ElementsAre("b stay a"));
    heard.setEnabled(false);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b"));
    EXPECT_THAT(second, ElementsAre("b stay a", "b stay a"));
}

TEST_F(PhysicsWorldTest, AnObjectHearingNoStaysHearsThemOnceAListenerArrivesOrWakes) {
    class Quiet : public engine::Component {};
    circle("a", {0, 0});
    GameObject& b = scene().createObject("b");
    b.setLocalPosition({0.5f, 0});
    b.addComponent<CircleCollider2D>().setRadius(0.5f);
    b.addComponent<Quiet>();
    auto& sleeper = b.addComponent<ContactRecorder>(log);
    sleeper.setEnabled(false);
    step();
    step();
    step();
    EXPECT_THAT(take(), ElementsAre("a enter b", "a stay b", "a stay b"));
    sleeper.setEnabled(true);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    sleeper.setEnabled(false);
    auto& late = b.addComponent<ContactRecorder>(log);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
    late.setEnabled(false);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b"));
    late.setEnabled(true);
    step();
    EXPECT_THAT(take(), ElementsAre("a stay b", "b stay a"));
}

// A pair ended by a callback is no longer touching, at once.
class SwitchOffAndLook : public engine::Component {
public:
    GameObject* victim = nullptr;
    GameObject* other = nullptr;
    bool touchingAfter = true;
    std::size_t countAfter = 0;
    void onTriggerEnter(engine::Collider2D&) override {
        if (!victim) return;
        auto& world = scene().system<engine::PhysicsWorld>();
        victim->setActive(false);
        touchingAfter =
            world.touching(*victim->getComponent<engine::Collider2D>(), *other->getComponent<engine::Collider2D>());
        countAfter = world.contactCount();
        victim = nullptr;
    }
};

TEST_F(PhysicsWorldTest, PairsEndedDuringTheStepStopTouchingAtOnce) {
    auto& world = scene().system<engine::PhysicsWorld>();
    GameObject& a = circle("a", {0, 0});
    GameObject& b = circle("b", {0.5f, 0});
    step();
    GameObject& c = circle("c", {-0.5f, 0});
    auto& looker = c.addComponent<SwitchOffAndLook>();
    looker.victim = &b;
    looker.other = &a;
    EXPECT_TRUE(world.touching(*a.getComponent<CircleCollider2D>(), *b.getComponent<CircleCollider2D>()));
    step();  // (a,c) starts and switches b off: (a,b) ends, (b,c) never starts
    EXPECT_FALSE(looker.touchingAfter);
    EXPECT_EQ(looker.countAfter, 1u);  // (a,c)
    EXPECT_EQ(world.contactCount(), 1u);
    b.setActive(true);
    step();
    EXPECT_EQ(world.contactCount(), 3u);
}

struct ShapeCase {
    const char* name;
    bool firstIsBox;
    bool secondIsBox;
    Vec3 secondAt;
    Vec3 secondScale;
    bool touching;
};

class ShapeOverlapTest : public PhysicsWorldTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeOverlapTest, Overlap) {
    const ShapeCase& c = GetParam();
    auto make = [&](const char* name, bool box, Vec3 at, Vec3 scale) -> GameObject& {
        GameObject& o = scene().createObject(name);
        o.setLocalPosition(at);
        o.setLocalScale(scale);
        if (box)
            o.addComponent<BoxCollider2D>().setSize({1, 1});
        else
            o.addComponent<CircleCollider2D>().setRadius(0.5f);
        return o;
    };
    GameObject& a = make("a", c.firstIsBox, {0, 0}, Vec3::one());
    GameObject& b = make("b", c.secondIsBox, c.secondAt, c.secondScale);
    step();
    auto& world = scene().system<engine::PhysicsWorld>();
    EXPECT_EQ(world.touching(*a.getComponent<engine::Collider2D>(), *b.getComponent<engine::Collider2D>()), c.touching);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlapTest,
    testing::Values(ShapeCase{"circles_near", false, false, {0.99f, 0}, {1, 1, 1}, true},
                    ShapeCase{"circles_apart", false, false, {1.01f, 0}, {1, 1, 1}, false},
                    ShapeCase{"circles_diagonal_apart", false, false, {0.75f, 0.75f}, {1, 1, 1}, false},
                    ShapeCase{"circle_scaled_reaches", false, false, {1.9f, 0}, {3, 1, 1}, true},
                    ShapeCase{"circle_negative_scale", false, false, {1.9f, 0}, {-3, 1, 1}, true},
                    ShapeCase{"boxes_overlap", true, true, {0.9f, 0.9f}, {1, 1, 1}, true},
                    ShapeCase{"boxes_apart", true, true, {1.1f, 0}, {1, 1, 1}, false},
                    ShapeCase{"box_scaled_y_reaches", true, true, {0, 2.4f}, {1, 4, 1}, true},
                    ShapeCase{"circle_box_side", false, true, {0.95f, 0}, {1, 1, 1}, true},
                    ShapeCase{"circle_box_corner_gap", false, true, {0.9f, 0.9f}, {1, 1, 1}, false},
                    ShapeCase{"box_circle_corner", true, false, {0.8f, 0.8f}, {1, 1, 1}, true}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST_F(PhysicsWorldTest, BoundsFollowOffsetAndLossyScale) {
    GameObject& parent = scene().createObject("parent");
    parent.setLocalScale({2, 3, 1});
    parent.setLocalPosition({10, 0});
    GameObject& child = scene().createObject("child", &parent);
    child.setLocalPosition({1, 1});
    auto& box = child.addComponent<BoxCollider2D>();
    box.setSize({1, 2});
    box.setOffset({0.5f, 0});
    engine::Bounds b = box.bounds();
    EXPECT_FLOAT_EQ(b.center.x, 10 + 2 * 1.5f);
    EXPECT_FLOAT_EQ(b.center.y, 3);
    EXPECT_FLOAT_EQ(b.size.x, 2);
    EXPECT_FLOAT_EQ(b.size.y, 6);
    auto& circleCollider = child.addComponent<CircleCollider2D>();
    circleCollider.setRadius(1);
    EXPECT_FLOAT_EQ(circleCollider.bounds().size.x, 6);  // radius times the larger scale
}

TEST_F(PhysicsWorldTest, RunsInThePhysicsPhaseOfTheFrame) {
    circle("a", {0, 0});
    circle("b", {0.5f, 0});
    frames(2);
    EXPECT_THAT(take(), ElementsAre("a enter b", "b enter a", "a stay b", "b stay a"));
}

TEST_F(PhysicsWorldTest, SceneTeardownSendsNoEnds) {
    circle("a", {0, 0});
    circle("b", {0.5f, 0});
    step();
    take();
    engine_.scenes().loadNow("Test");
    EXPECT_THAT(take(), IsEmpty());
}

}  // namespace
