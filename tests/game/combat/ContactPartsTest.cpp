#include "game/unit/ContactParts.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "game/unit/weapon/WeaponA.h"
#include "game/unit/weapon/WeaponB.h"
#include "game/unit/weapon/WeaponC.h"
#include "game/unit/weapon/WeaponD.h"
#include "game/unit/weapon/WeaponSE.h"
#include "support/EngineFixture.h"

namespace {

using Com::Quenby::Ostral::Unit::ContactParts;
namespace Weapon = Com::Quenby::Ostral::Weapon;

class ContactPartsTest : public testsupport::EngineTest {
protected:
    // Destroys `o` and makes objects until one takes its slot (with a new
    // generation); null if none did.
    engine::GameObject* ReuseSlotOf(engine::GameObject& o, const char* name) {
        const std::uint32_t slot = o.handle().index;
        scene().destroy(o);
        frames(1);
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& n = scene().createObject(name);
            if (n.handle().index == slot) return &n;
        }
        return nullptr;
    }
};

TEST_F(ContactPartsTest, AnswersFollowAddedComponentsAndReusedSlots) {
    ContactParts parts;
    engine::GameObject& plain = scene().createObject("plain");
    EXPECT_EQ(parts.Of(plain).area, nullptr);
    // A component that arrives after the first question is found.
    auto& area = plain.addComponent<Weapon::WeaponC>();
    EXPECT_EQ(parts.Of(plain).area, &area);
    EXPECT_EQ(parts.Of(plain).weapon, nullptr);

    // A destroyed object's slot may come back as another object.
    engine::GameObject* reused = ReuseSlotOf(plain, "weapon");
    ASSERT_NE(reused, nullptr);
    auto& weapon = reused->addComponent<Weapon::WeaponA>();
    EXPECT_EQ(parts.Of(*reused).area, nullptr);
    EXPECT_EQ(parts.Of(*reused).weapon, &weapon);
}

// A shot's own parts come from the same table: each the object's first of
// its type, following the components it gains.
TEST_F(ContactPartsTest, AShotsColliderSoundAndFlightFollowItsComponents) {
    ContactParts parts;
    engine::GameObject& shot = scene().createObject("shot");
    auto& thrown = shot.addComponent<Weapon::WeaponB>();
    EXPECT_EQ(parts.Of(shot).weaponB, &thrown);
    EXPECT_EQ(parts.Of(shot).weapon, &thrown);
    EXPECT_EQ(parts.Of(shot).collider, nullptr);
    EXPECT_EQ(parts.Of(shot).se, nullptr);
    auto& box = shot.addComponent<engine::BoxCollider2D>();
    auto& se = shot.addComponent<Weapon::WeaponSE>();
    shot.addComponent<engine::BoxCollider2D>();
    EXPECT_EQ(parts.Of(shot).collider, &box);
    EXPECT_EQ(parts.Of(shot).se, &se);
    EXPECT_EQ(parts.Of(shot).weaponD, nullptr);

    engine::GameObject* reused = ReuseSlotOf(shot, "lobbed");
    ASSERT_NE(reused, nullptr);
    auto& lobbed = reused->addComponent<Weapon::WeaponD>();
    EXPECT_EQ(parts.Of(*reused).weaponD, &lobbed);
    EXPECT_EQ(parts.Of(*reused).weaponB, nullptr);
    EXPECT_EQ(parts.Of(*reused).collider, nullptr);
    EXPECT_EQ(parts.Of(*reused).se, nullptr);
}

TEST_F(ContactPartsTest, TheAreaAloneFollowsAddedComponentsAndReusedSlots) {
    ContactParts parts;
    engine::GameObject& o = scene().createObject("support");
    EXPECT_EQ(parts.AreaOf(o), nullptr);
    auto& area = o.addComponent<Weapon::WeaponC>();
    EXPECT_EQ(parts.AreaOf(o), &area);
    // A second area after the first: the first stays the answer, as
    // getComponent gives it, and both questions agree.
    o.addComponent<Weapon::WeaponC>();
    o.addComponent<Weapon::WeaponA>();
    EXPECT_EQ(parts.AreaOf(o), &area);
    EXPECT_EQ(parts.Of(o).area, &area);
    EXPECT_NE(parts.Of(o).weapon, nullptr);

    engine::GameObject* reused = ReuseSlotOf(o, "plain");
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(parts.AreaOf(*reused), nullptr);
}

}  // namespace
