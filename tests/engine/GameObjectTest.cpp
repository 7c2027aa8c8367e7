#include <cmath>
#include <functional>
#include <vector>

#include "engine/TagIds.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class GameObjectTest : public testsupport::EngineTest {};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct WorldCase {
    const char* what;
    Vec3 parentPos, parentScale;
    float parentRot;
    Vec3 childLocal;
    Vec3 expectedWorld;
};

TEST_F(GameObjectTest, WorldPositionThroughHierarchy) {
    const WorldCase cases[] = {
        {"translation", {1, 2, 3}, {1, 1, 1}, 0, {1, 1, 1}, {2, 3, 4}},
        {"mirrored parent", {10, 0, 0}, {-1, 1, 1}, 0, {2, 1, 0}, {8, 1, 0}},
        {"scaled parent", {0, 0, 0}, {2, 3, 1}, 0, {1, 1, 5}, {2, 3, 5}},
        {"rotated parent", {0, 0, 0}, {1, 1, 1}, 90, {1, 0, 0}, {0, 1, 0}},
        {"rotated and scaled", {1, 1, 0}, {2, 2, 1}, 180, {1, 0, 0}, {-1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = scene().createObject("parent");
        parent.setLocalPosition(c.parentPos);
        parent.setLocalScale(c.parentScale);
        parent.setLocalRotation(c.parentRot);
        GameObject& child = scene().createObject("child", &parent);
        child.setLocalPosition(c.childLocal);
        expectNear(child.worldPosition(), c.expectedWorld);
        // Setting the world position back gives the same local one.
        child.setWorldPosition(c.expectedWorld);
        expectNear(child.localPosition(), c.childLocal);
        expectNear(child.inverseTransformPoint(child.transformPoint({0.5f, -0.25f, 0})), {0.5f, -0.25f, 0});
    }
}

TEST_F(GameObjectTest, ThreeLevelsAndReparentKeepingWorld) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b", &a);
    GameObject& c = scene().createObject("c", &b);
    a.setLocalPosition({1, 0, 0});
    b.setLocalPosition({0, 2, 0});
    b.setLocalScale({-1, 1, 1});
    c.setLocalPosition({3, 0, 0});
    expectNear(c.worldPosition(), {-2, 2, 0});
    EXPECT_FLOAT_EQ(c.lossyScale().x, -1.0f);

    GameObject& other = scene().createObject("other");
    other.setLocalPosition({5, 5, 0});
    c.setParent(&other, /*keepWorld=*/true);
    expectNear(c.worldPosition(), {-2, 2, 0});
    expectNear(c.localPosition(), {-7, -3, 0});
    c.setParent(&a, /*keepWorld=*/false);
    expectNear(c.localPosition(), {-7, -3, 0});
    expectNear(c.worldPosition(), {-6, -3, 0});
    EXPECT_EQ(b.children().size(), 0u);
    EXPECT_EQ(a.children().size(), 2u);
}

Vec3 worldOrigin(const GameObject& o) {
    const engine::Transform2D t = o.worldTransform();
    return {t.tx, t.ty, t.tz};
}

TEST_F(GameObjectTest, CachedWorldTransformsFollowEveryChangeUpTheChain) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b", &a);
    GameObject& c = scene().createObject("c", &b);
    GameObject& sibling = scene().createObject("sibling", &a);
    b.setLocalPosition({0, 1, 0});
    c.setLocalPosition({1, 0, 0});
    expectNear(worldOrigin(c), {1, 1, 0});

    // The grandparent changes after the grandchild's world was cached.
    a.setLocalPosition({5, 0, 0});
    expectNear(worldOrigin(c), {6, 1, 0});
    a.setLocalScale({2, 2, 1});
    expectNear(worldOrigin(c), {7, 2, 0});
    EXPECT_FLOAT_EQ(c.lossyScale().x, 2.0f);
    a.setLocalRotation(90.0f);
    expectNear(worldOrigin(c), {3, 2, 0});
    expectNear(c.worldPosition(), {3, 2, 0});

    // A change drops the caches below the changed object only; a setter
    // given the value already held changes nothing.
    const auto siblingVersion = sibling.transformVersion();
    const auto version = c.transformVersion();
    b.setLocalPosition({0, 2, 0});
    EXPECT_EQ(sibling.transformVersion(), siblingVersion);
    EXPECT_NE(c.transformVersion(), version);
    expectNear(worldOrigin(c), {1, 2, 0});
    const auto settled = c.transformVersion();
    a.setLocalPosition(a.localPosition());
    a.setLocalScale(a.localScale());
    a.setLocalRotation(a.localRotation());
    a.setWorldPosition(a.worldPosition());
    c.setLocalPosition(c.localPosition());
    EXPECT_EQ(c.transformVersion(), settled);
    expectNear(worldOrigin(c), {1, 2, 0});
    c.setLocalScale({3, 1, 1});
    EXPECT_FLOAT_EQ(c.lossyScale().x, 6.0f);
}

// The world transform worked out afresh: root first, each child applied to
// the one above, as the cache does.
engine::Transform2D worldFromScratch(const GameObject& o) {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = &o; p; p = p->parent()) chain.insert(chain.begin(), p);
    engine::Transform2D t = chain.front()->localTransform();
    for (std::size_t i = 1; i < chain.size(); ++i) t = t.then(chain[i]->localTransform());
    return t;
}

// Moves remake only the translation of the cached world transforms below
// them; every other change remakes all of it. Whatever the mix, and however
// rarely each object is asked, every number must be the one worked out from
// scratch through the chain of local transforms.
TEST_F(GameObjectTest, CachedWorldTransformsAreExactlyTheChainOfLocalOnes) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b", &a);
    GameObject& c = scene().createObject("c", &b);
    GameObject& d = scene().createObject("d", &c);
    GameObject& other = scene().createObject("other");
    GameObject* all[] = {&a, &b, &c, &d, &other};
    auto lossyFromScratch = [](const GameObject& o) {
        Vec3 s = o.localScale();
        for (const GameObject* p = o.parent(); p; p = p->parent())
            s = {s.x * p->localScale().x, s.y * p->localScale().y, s.z * p->localScale().z};
        return s;
    };
    for (int step = 0; step < 300; ++step) {
        GameObject& o = *all[(step * 7) % 5];
        const float f = static_cast<float>(step);
        switch (step % 11) {
            case 3:
                o.setLocalScale({1.0f + 0.1f * static_cast<float>(step % 4), -0.7f, 1.3f});
                break;
            case 6:
                o.setLocalRotation(f * 13.7f);
                break;
            case 9:
                if (&o == &d) d.setParent(step % 2 ? &other : &c, step % 4 == 1);
                break;
            default:
                o.setLocalPosition({0.37f * f, -1.1f + 0.01f * f, 0.5f - 0.03f * f});
                break;
        }
        for (int k = 0; k < 5; ++k) {
            if ((step + k) % 3 != 0) continue;  // asked now and then
            const GameObject& q = *all[k];
            const engine::Transform2D got = q.worldTransform(), want = worldFromScratch(q);
            const float g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty, got.tz, got.sz};
            const float w[] = {want.a, want.b, want.c, want.d, want.tx, want.ty, want.tz, want.sz};
            for (int i = 0; i < 8; ++i) ASSERT_EQ(g[i], w[i]) << "step " << step << " object " << k << " field " << i;
            const Vec3 lossy = q.lossyScale(), lossyWant = lossyFromScratch(q);
            ASSERT_EQ(lossy, lossyWant) << "step " << step << " object " << k;
        }
    }
}

// Marking a moved object's descendants stops once every child it knows
// to be cached has been marked. Wide parents with a few children asked at a
// time, children moving between them, children destroyed: every cached
// answer must still be the one worked out from scratch.
TEST_F(GameObjectTest, MarkingReachesEveryCachedChildOfWideParents) {
    GameObject& left = scene().createObject("left");
    GameObject& right = scene().createObject("right", &left);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 12; ++i) {
        GameObject& k = scene().createObject("kid", i % 2 ? &left : &right);
        k.setLocalPosition({static_cast<float>(i), 0.5f, 0});
        scene().createObject("grandkid", &k).setLocalPosition({0, 1, 0});
        kids.push_back(&k);
    }
    auto check = [&](const GameObject& q, int step) {
        const engine::Transform2D got = q.worldTransform(), want = worldFromScratch(q);
        const float g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty, got.tz, got.sz};
        const float w[] = {want.a, want.b, want.c, want.d, want.tx, want.ty, want.tz, want.sz};
        for (int i = 0; i < 8; ++i) ASSERT_EQ(g[i], w[i]) << "step " << step << " field " << i;
    };
    for (int step = 0; step < 400; ++step) {
        const float f = static_cast<float>(step);
        GameObject& kid = *kids[static_cast<std::size_t>((step * 5) % static_cast<int>(kids.size()))];
        switch (step % 13) {
            case 2:
                left.setLocalScale({1.0f + 0.05f * static_cast<float>(step % 5), 1, 1});
                break;
            case 4:
                right.setLocalRotation(f * 3.1f);
                break;
            case 5:
                kid.setParent(kid.parent() == &left ? &right : &left, step % 2 == 0);
                break;
            case 7:
                kid.setLocalScale({-1, 1.0f + 0.01f * f, 1});
                break;
            case 11:
                if (kids.size() > 4) {
                    scene().destroy(kid);
                    std::erase(kids, &kid);
                    frames(1);
                }
                break;
            default:
                (step % 2 ? left : right).setLocalPosition({0.3f * f, -0.2f * f, 0});
                kid.setLocalPosition({0.1f * f, 0.7f, 0});
                break;
        }
        // A few asked now and then, grandchildren (cached under a kid) too.
        for (std::size_t k = 0; k < kids.size(); ++k) {
            if ((static_cast<std::size_t>(step) + k) % 4 != 0) continue;
            ASSERT_NO_FATAL_FAILURE(check(*kids[k], step));
            if (k % 2) {
                ASSERT_NO_FATAL_FAILURE(check(*kids[k]->children().front(), step));
            }
        }
    }
}

// linearVersion() changes with the rotation, scale or parent of the object or
// an ancestor, and only then: moves leave it (and the lossy scale kept with
// it) as they were, whatever the transformVersion() does.
TEST_F(GameObjectTest, LinearVersionFollowsRotationScaleAndParentButNotMoves) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b", &a);
    GameObject& c = scene().createObject("c", &b);
    // Two parents to move to, each scaled once: their own versions agree.
    GameObject& other = scene().createObject("other");
    GameObject& twin = scene().createObject("twin");
    other.setLocalScale({5, 5, 1});
    twin.setLocalScale({3, 3, 1});
    EXPECT_EQ(other.linearVersion(), twin.linearVersion());
    struct Case {
        const char* name;
        std::function<void()> change;
        bool linear;
        float lossyX;  // c's lossy scale on x after the change
    };
    const Case cases[] = {
        {"own move",
         [&] {
             c.setLocalPosition({1, 2, 0});
         },
         false, 1.0f},
        {"grandparent move",
         [&] {
             a.setWorldPosition({3, 0, 0});
         },
         false, 1.0f},
        {"the same scale again", [&] { b.setLocalScale(b.localScale()); }, false, 1.0f},
        {"parent scale",
         [&] {
             b.setLocalScale({2, 1, 1});
         },
         true, 2.0f},
        {"parent move after it",
         [&] {
             b.setLocalPosition({0, 4, 0});
         },
         false, 2.0f},
        {"grandparent rotation", [&] { a.setLocalRotation(30.0f); }, true, 2.0f},
        {"own scale",
         [&] {
             c.setLocalScale({-1, 1, 1});
         },
         true, -2.0f},
        {"new parent", [&] { c.setParent(&other); }, true, -5.0f},
        {"its twin", [&] { c.setParent(&twin); }, true, -3.0f},
        {"old parent scaled",
         [&] {
             other.setLocalScale({7, 1, 1});
         },
         false, -3.0f},
        {"new parent scaled",
         [&] {
             twin.setLocalScale({4, 4, 1});
         },
         true, -4.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto linear = c.linearVersion();
        const auto transform = c.transformVersion();
        k.change();
        EXPECT_EQ(c.linearVersion() != linear, k.linear);
        if (k.linear) {
            EXPECT_NE(c.transformVersion(), transform);
        }
        EXPECT_FLOAT_EQ(c.lossyScale().x, k.lossyX);
    }
}

TEST_F(GameObjectTest, ReparentingUnderATwinParentMovesTheChild) {
    // The child's world was cached under the first parent, both parents'
    // worlds are cached too: the move alone must drop the child's.
    GameObject& first = scene().createObject("first");
    GameObject& second = scene().createObject("second");
    first.setLocalPosition({10, 0, 0});
    second.setLocalPosition({20, 0, 0});
    expectNear(worldOrigin(first), {10, 0, 0});
    expectNear(worldOrigin(second), {20, 0, 0});
    GameObject& child = scene().createObject("child", &first);
    child.setLocalPosition({1, 0, 0});
    expectNear(worldOrigin(child), {11, 0, 0});
    child.setParent(&second);
    expectNear(worldOrigin(child), {21, 0, 0});
    child.setParent(nullptr);
    expectNear(worldOrigin(child), {1, 0, 0});
}

struct BaseKind : engine::Component {};
struct DerivedKind : BaseKind {};
struct OtherKind : engine::Component {};
template <int N>
struct NumberedKind : engine::Component {};

TEST_F(GameObjectTest, GetComponentAnswersStayRightAsComponentsArrive) {
    GameObject& o = scene().createObject("o");
    EXPECT_EQ(o.getComponent<BaseKind>(), nullptr);
    auto& derived = o.addComponent<DerivedKind>();
    EXPECT_EQ(o.getComponent<BaseKind>(), &derived);  // the kept "none" was forgotten
    EXPECT_EQ(o.getComponent<DerivedKind>(), &derived);
    auto& base = o.addComponent<BaseKind>();
    auto& k1 = o.addComponent<NumberedKind<1>>();
    auto& k2 = o.addComponent<NumberedKind<2>>();
    auto& k3 = o.addComponent<NumberedKind<3>>();
    auto& k4 = o.addComponent<NumberedKind<4>>();
    // More kinds asked in turn than answers are kept, twice round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o.getComponent<NumberedKind<1>>(), &k1);
        EXPECT_EQ(o.getComponent<NumberedKind<2>>(), &k2);
        EXPECT_EQ(o.getComponent<BaseKind>(), &derived);  // the first that is one
        EXPECT_EQ(o.getComponent<NumberedKind<3>>(), &k3);
        EXPECT_EQ(o.getComponent<OtherKind>(), nullptr);
        EXPECT_EQ(o.getComponent<NumberedKind<4>>(), &k4);
    }
    std::vector<BaseKind*> all;
    o.getComponents(all);
    EXPECT_EQ(all, (std::vector<BaseKind*>{&derived, &base}));
    auto& other = o.addComponent<OtherKind>();
    EXPECT_EQ(o.getComponent<OtherKind>(), &other);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsAncestors) {
    GameObject& root = scene().createObject("root");
    GameObject& mid = scene().createObject("mid", &root);
    GameObject& leaf = scene().createObject("leaf", &mid);

    struct Step {
        GameObject* target;
        bool on;
        bool root, mid, leaf;
    } steps[] = {
        {&mid, false, true, false, false},   {&leaf, false, true, false, false}, {&mid, true, true, true, false},
        {&root, false, false, false, false}, {&leaf, true, false, false, false}, {&root, true, true, true, true},
    };
    for (const auto& s : steps) {
        s.target->setActive(s.on);
        EXPECT_EQ(root.activeInHierarchy(), s.root);
        EXPECT_EQ(mid.activeInHierarchy(), s.mid);
        EXPECT_EQ(leaf.activeInHierarchy(), s.leaf);
    }
    EXPECT_TRUE(leaf.activeSelf());

    // Parenting under an inactive object switches the child off too.
    GameObject& off = scene().createObject("off");
    off.setActive(false);
    leaf.setParent(&off);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
}

TEST_F(GameObjectTest, FindChildByPath) {
    GameObject& root = scene().createObject("root");
    GameObject& body = scene().createObject("Body", &root);
    GameObject& arm = scene().createObject("Arm", &body);
    EXPECT_EQ(root.find("Body/Arm"), &arm);
    EXPECT_EQ(root.find("Body"), &body);
    EXPECT_EQ(root.find(""), &root);
    EXPECT_EQ(arm.find("../.."), &root);
    EXPECT_EQ(root.find("Body/Leg"), nullptr);
    EXPECT_EQ(root.find("Arm"), nullptr);  // not a direct child
}

TEST_F(GameObjectTest, TagNumbersAreEqualExactlyWhenTheTagsAre) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b", &a);
    EXPECT_EQ(a.tagId(), engine::TagIds::kUntagged);
    a.setTag("allyEffect");
    b.setTag("allyEffect");
    EXPECT_EQ(a.tagId(), b.tagId());
    EXPECT_NE(a.tagId(), engine::TagIds::kUntagged);
    // A tag of the same length and first letters is another tag.
    b.setTag("allyEffecT");
    EXPECT_NE(a.tagId(), b.tagId());
    // A number stays with its text: the tag set again gets it back, and the
    // engine's table answers the same for the text.
    const std::uint32_t effect = a.tagId();
    a.setTag("enemy");
    EXPECT_NE(a.tagId(), effect);
    a.setTag("allyEffect");
    EXPECT_EQ(a.tagId(), effect);
    EXPECT_EQ(engine::TagIds::of(engine_).idOf("allyEffect"), effect);
    a.setTag(std::string(GameObject::kUntagged));
    EXPECT_EQ(a.tagId(), engine::TagIds::kUntagged);
}

}  // namespace
