/*
 * Checks how the battle's object pool makes, reuses and counts objects, with a small template
 * written by the test and with real units placed through the stage controller. An object counts as
 * free when its own active flag is off, which Vanish() brings about, and getNewObject() takes the
 * first free copy of the template before it makes another. Expected list sizes are taken relative
 * to an earlier reading. The last test covers the distance, speed and time helpers on their own.
 */
#include <fstream>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "game/battle/BattleFixture.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"
#include "game/unit/QuenbyMath.h"

namespace {

using Com::Quenby::Ostral::Common::QuenbyMath;

// A pooled object that counts how often it is made ready again.
class CountingObject : public Com::Quenby::Ostral::Unit::OstralObject, public Com::Quenby::Ostral::Interface::IPool {
public:
    // Runs when the pool hands the object out again, not when it is first made, so the count
    // equals the number of reuses.
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

class ObjectPoolTest : public testsupport::BattleTest {
protected:
    void SetUp() override {
        // The template below names this type, so it must be registered before a copy is made.
        engine_.components().add<CountingObject>("CountingObject");
        // The fixture adds this folder as a resource root, so the pool finds the file under the
        // name "Counted".
        auto file = data_.path() / "Prefabs/Counted.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": "x", "components": [{"type": "CountingObject"}],
                                   "children": [{"name": "part"}]})";
        Start();
    }
    // Dereferences the component unchecked, so it is only for copies of the Counted template.
    CountingObject& C(engine::GameObject* o) { return *o->getComponent<CountingObject>(); }
};

TEST_F(ObjectPoolTest, NewCopiesInRequestOrderNamedAfterTheirTemplate) {
    auto& pool = Pool();
    std::size_t before = pool.poolObjectList().size();
    auto* a = pool.getNewObject("Counted");
    auto* b = pool.getNewObject("Counted");
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name(), "Counted");
    EXPECT_TRUE(a->activeSelf());
    ASSERT_EQ(pool.poolObjectList().size(), before + 2);
    EXPECT_EQ(pool.poolObjectList()[before], a);
    EXPECT_EQ(pool.poolObjectList()[before + 1], b);
    EXPECT_EQ(C(a).stageCtrl, &Ctrl());
    EXPECT_EQ(C(a).initialized, 0) << "a new copy initialises itself";
}

TEST_F(ObjectPoolTest, ReusesTheFirstFreeInCreationOrderOncePerHandOut) {
    auto& pool = Pool();
    auto* a = pool.getNewObject("Counted");
    auto* b = pool.getNewObject("Counted");
    auto* c = pool.getNewObject("Counted");
    std::size_t made = pool.poolObjectList().size();
    // The later copy is released first, so getting the earlier one back first shows that creation
    // order decides and not release order.
    C(c).Vanish();
    C(a).Vanish();
    EXPECT_EQ(pool.getNewObject("Counted"), a);
    EXPECT_EQ(pool.getNewObject("Counted"), c);
    EXPECT_EQ(C(a).initialized, 1);
    EXPECT_EQ(C(b).initialized, 0);
    EXPECT_EQ(C(c).initialized, 1);
    EXPECT_EQ(pool.poolObjectList().size(), made);
    EXPECT_NE(pool.getNewObject("Counted"), b) << "an object in use is never handed out";
}

TEST_F(ObjectPoolTest, OwnActiveFlagDecides) {
    auto& pool = Pool();
    auto& off = engine_.scene()->createObject("off");
    off.setActive(false);
    auto* a = pool.getNewObject("Counted");
    a->setParent(&off);  // on, under a switched-off parent: in use
    auto* b = pool.getNewObject("Counted");
    b->find("part")->setActive(false);
    EXPECT_NE(pool.getNewObject("Counted"), a);
    // Switching off the object itself frees it, which its switched-off parent did not.
    a->setActive(false);
    EXPECT_EQ(pool.getNewObject("Counted"), a);
}

TEST_F(ObjectPoolTest, CountsActiveObjectsOfTemplateAndTag) {
    Ctrl().AddEnemyUnit("01002");
    Ctrl().AddEnemyUnit("01002");
    Ctrl().AddAllyUnit("01002");
    Ctrl().AddEnemyUnit("02002");
    EXPECT_EQ(Pool().CountUnit("unat0100200", "enemy"), 2);
    EXPECT_EQ(Pool().CountUnit("unat0100200", "ally"), 1);
    Units("enemy")[0]->Vanish();
    EXPECT_EQ(Pool().CountUnit("unat0100200", "enemy"), 1);
    // A template that was never placed counts as zero and is no error.
    EXPECT_EQ(Pool().CountUnit("unat0300200", "enemy"), 0);
    // The released unit is the one handed out next, on either side.
    auto* first = Pool().poolObjectList()[2];
    std::size_t made = Pool().poolObjectList().size();
    Ctrl().AddAllyUnit("01002");
    EXPECT_EQ(Pool().poolObjectList().size(), made);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->tag(), "ally");
    // The reused enemy now carries the ally tag, so the ally count goes from 1 to 2 without a new
    // object.
    EXPECT_EQ(Pool().CountUnit("unat0100200", "ally"), 2);
}

TEST_F(ObjectPoolTest, MissingTemplateIsAnErrorNamingIt) {
    // Caught by hand because the message has to name the template, not just the type be right.
    try {
        Pool().getNewObject("NoSuchThing");
        FAIL() << "expected an error";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Prefabs/NoSuchThing"), std::string::npos);
    }
    // Placing a unit without a template logs it and leaves the field as it was.
    std::size_t before = Pool().poolObjectList().size();
    // Here the missing template doesn't throw to the caller, unlike the direct pool call above.
    Ctrl().AddEnemyUnit("01077");
    EXPECT_EQ(Pool().poolObjectList().size(), before);
    EXPECT_TRUE(engine_.log().contains("Prefabs/unat0107700"));
}

TEST(QuenbyMathTest, TargetPositionIsADirectionScaledToLength) {
    // The direction runs from the second point to the first, and the length is 100 unless given.
    EXPECT_EQ(QuenbyMath::GetTargetPosition({5, 0, 0}, {0, 0, 0}), engine::Vec3(100, 0, 0));
    EXPECT_EQ(QuenbyMath::GetTargetPosition({-5, 3, 0}, {10, 3, 0}), engine::Vec3(-100, 0, 0));
    // (0, 3, 4) has length 5, so scaling it to 10 doubles it to (0, 6, 8).
    EXPECT_EQ(QuenbyMath::GetTargetPosition({0, 3, 4}, {0, 0, 0}, 10.0f), engine::Vec3(0, 6, 8));
    EXPECT_FLOAT_EQ(QuenbyMath::GetTime(100.0f, 4.0f), 25.0f);
    EXPECT_FLOAT_EQ(QuenbyMath::GetSpeed(10.0f, 4.0f), 2.5f);
    EXPECT_FLOAT_EQ(QuenbyMath::GetDistance(3.0f, 4.0f), 12.0f);
}

}  // namespace
