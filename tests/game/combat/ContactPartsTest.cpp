#include "game/unit/ContactParts.h"

#include "engine/GameObject.h"
#include "game/unit/weapon/WeaponA.h"
#include "game/unit/weapon/WeaponC.h"
#include "support/EngineFixture.h"

namespace {

using Com::Quenby::Ostral::Unit::ContactParts;
namespace Weapon = Com::Quenby::Ostral::Weapon;

class ContactPartsTest : public testsupport::EngineTest {};

TEST_F(ContactPartsTest, AnswersFollowAddedComponentsAndReusedSlots) {
    ContactParts parts;
    engine::GameObject& plain = scene().createObject("plain");
    EXPECT_EQ(parts.Of(plain).area, nullptr);
    // A component that arrives after the first question is found.
    auto& area = plain.addComponent<Weapon::WeaponC>();
    EXPECT_EQ(parts.Of(plain).area, &area);
    EXPECT_EQ(parts.Of(plain).weapon, nullptr);

    // A destroyed object's slot may come back as another object.
    const std::uint32_t slot = plain.handle().index;
    scene().destroy(plain);
    frames(1);
    engine::GameObject* reused = nullptr;
    for (int i = 0; i < 8 && !reused; ++i) {
        engine::GameObject& o = scene().createObject("weapon");
        if (o.handle().index == slot) reused = &o;
    }
    ASSERT_NE(reused, nullptr);
    auto& weapon = reused->addComponent<Weapon::WeaponA>();
    EXPECT_EQ(parts.Of(*reused).area, nullptr);
    EXPECT_EQ(parts.Of(*reused).weapon, &weapon);
}

}  // namespace
