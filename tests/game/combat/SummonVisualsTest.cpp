/*
 * Checks the size, place and lifetime of the circle and particle visuals a unit wears while it
 * enters the field. The first three tests take a visual straight from the pool, and two of them
 * hand it to a plain body through SetParentUnit, so the geometry is tested without a battle unit.
 * The last two spawn a unit through AddAllyUnit and follow the visuals it wears until the entry
 * ends or is cut short. Each test calls Start() before it uses the pool or the controller.
 */
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/effect/EntryCircle.h"
#include "game/unit/effect/EntryParticle.h"

using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::EntryCircle;
using Com::Quenby::Ostral::EntryParticle;

namespace {

class SummonVisualsTest : public testsupport::CombatTest {
protected:
    // A stand-in unit on the field: an object with one collider.
    engine::GameObject& Body(const char* name) { return engine_.scene()->createObject(name, &Ctrl().gameObject()); }
    // The radius is the input the circle's scale is derived from: 2 is expected to give a scale of
    // 0.5 and 4 a scale of 1, a quarter of the radius.
    engine::GameObject& Round(float radius) {
        auto& o = Body("round");
        o.addComponent<engine::CircleCollider2D>().setRadius(radius);
        return o;
    }
    EntryCircle& Circle() { return *Pool().getNewObject("EntryCircle")->getComponent<EntryCircle>(); }
    static std::string Sprite(const EntryCircle& c) {
        return c.circle->getComponent<engine::SpriteRenderer>()->sprite();
    }
    // Counts direct children only, and only those switched on themselves, so a visual left
    // inactive under the unit is not counted as worn.
    static int WornChildren(const UnatB& u, const char* name) {
        int n = 0;
        for (auto* ch : u.gameObject().children())
            if (ch->name() == name && ch->activeSelf()) ++n;
        return n;
    }
};

TEST_F(SummonVisualsTest, CircleIsSizedToEachUnitItIsHandedTo) {
    Start();
    auto& small = Round(2.0f);
    auto& large = Round(4.0f);
    EntryCircle& c = Circle();
    c.SetParentUnit(&small);
    Frames(2);  // its start step re-applies the same size
    EXPECT_EQ(c.gameObject().parent(), &small);
    EXPECT_EQ(c.gameObject().localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(c.gameObject().localPosition(), (engine::Vec3{0.0f, 0.0f, 0.5f}));

    // The wrong scale is planted before the circle is switched off and drawn from the pool again,
    // so the 0.5 expected below can only come from the stored size.
    c.gameObject().setLocalScale({9.0f, 9.0f, 9.0f});
    c.gameObject().setActive(false);
    EntryCircle& again = Circle();
    ASSERT_EQ(&again, &c);
    EXPECT_EQ(c.gameObject().localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f})) << "reuse re-applies the stored size";
    again.SetParentUnit(&large);
    Frames(1);
    EXPECT_EQ(c.gameObject().parent(), &large);
    EXPECT_EQ(c.gameObject().localScale(), engine::Vec3::one());
    EXPECT_EQ(c.gameObject().localPosition(), (engine::Vec3{0.0f, 0.0f, 0.5f}));
}

TEST_F(SummonVisualsTest, ParticleStandsAtTheBottomOfTheUnitsColliderBounds) {
    Start();
    auto& tall = Body("tall");
    // With height 4 centred at y = 1 the box spans y from -1 to 3, so the particle is expected at
    // y = -1; ignoring the offset would give -2.
    auto& box = tall.addComponent<engine::BoxCollider2D>();
    box.setSize({2.0f, 4.0f});
    box.setOffset({0.0f, 1.0f});
    auto& p = *Pool().getNewObject("EntryParticle")->getComponent<EntryParticle>();
    p.SetParentUnit(&tall);
    Frames(2);
    EXPECT_EQ(p.gameObject().parent(), &tall);
    EXPECT_EQ(p.gameObject().localScale(), (engine::Vec3{0.375f, 0.5f, 0.375f}));
    EXPECT_EQ(p.gameObject().localPosition(), (engine::Vec3{0.0f, -1.0f, -0.5f}));
}

TEST_F(SummonVisualsTest, CircleTypeOutsideTheListChangesNothing) {
    Start();
    EntryCircle& c = Circle();
    // Two entries are the minimum because index 1 is the one that must survive the bad calls
    // below.
    ASSERT_GE(c.spriteCircle.size(), 2u);
    for (std::size_t i = 0; i < c.spriteCircle.size(); ++i) {
        c.SetCircleType(static_cast<int>(i));
        EXPECT_TRUE(c.circle->getComponent<engine::SpriteRenderer>()->spriteInfo().found()) << c.spriteCircle[i];
    }
    c.SetCircleType(1);
    EXPECT_EQ(Sprite(c), c.spriteCircle[1]);
    // One past the end and one before the start: either must leave the sprite chosen last in
    // place.
    for (int idx : {static_cast<int>(c.spriteCircle.size()), -1}) {
        c.SetCircleType(idx);
        EXPECT_EQ(Sprite(c), c.spriteCircle[1]) << idx;
    }
}

TEST_F(SummonVisualsTest, AnEnteringUnitWearsBothVisualsUntilItsEntryEnds) {
    auto& ctrl = Start();
    ctrl.AddAllyUnit("01002");
    UnatB& u = *Units(Const::TagAlly).back();
    Frames(9);  // 0.3 s into the entry
    ASSERT_TRUE(u.IsEntry());
    for (auto* o : {u.entryCircle, u.entryParticle}) {
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_EQ(o->parent(), &u.gameObject());
    }
    EXPECT_EQ(u.entryCircle->name(), "EntryCircle");
    EXPECT_EQ(u.entryParticle->name(), "EntryParticle");
    auto* circle = u.entryCircle->getComponent<EntryCircle>();
    EXPECT_GT(circle->circle->getComponent<engine::SpriteRenderer>()->color().a, 0.5f) << "the circle is showing";
    EXPECT_TRUE(u.entryParticle->getComponentInChildren<engine::ParticleSystem>()->isAlive());

    // The visuals stay children of the unit after the entry, but are switched off and moved to the
    // pool position.
    ASSERT_TRUE(FramesUntil([&] { return !u.IsEntry(); }, 40));
    for (auto* o : {u.entryCircle, u.entryParticle}) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->worldPosition(), Const::PoolPosition);
        EXPECT_EQ(o->parent(), &u.gameObject());
    }
}

TEST_F(SummonVisualsTest, AUnitThatFellDuringItsEntryWearsOneCircleWhenItComesBack) {
    auto& ctrl = Start();
    ctrl.AddAllyUnit("01002");
    UnatB& u = *Units(Const::TagAlly).back();
    Frames(3);
    u.gameObject().setActive(false);  // released before its entry ended
    ctrl.AddAllyUnit("01002");
    // The second spawn must hand back the same unit; with a fresh one, leftovers of the
    // interrupted entry could not show up in the counts.
    ASSERT_EQ(Units(Const::TagAlly).back(), &u);
    Frames(1);
    EXPECT_EQ(WornChildren(u, "EntryCircle"), 1);
    EXPECT_EQ(WornChildren(u, "EntryParticle"), 1);
}

}  // namespace
