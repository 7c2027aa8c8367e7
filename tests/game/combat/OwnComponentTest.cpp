#include "game/unit/weapon/OwnComponent.h"

#include "engine/AudioSource.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using Com::Quenby::Ostral::Weapon::OwnComponent;

class OwnComponentTest : public testsupport::EngineTest {};

TEST_F(OwnComponentTest, FollowsComponentsAddedAfterAnAnswerAndKeepsTheFirst) {
    engine::GameObject& o = scene().createObject("bomb");
    OwnComponent<engine::Collider2D> collider;
    OwnComponent<engine::AudioSource> audio;
    EXPECT_EQ(collider.of(o), nullptr);
    // A component that arrives after a "none" is found.
    auto& first = o.addComponent<engine::CircleCollider2D>();
    EXPECT_EQ(collider.of(o), &first);
    EXPECT_EQ(audio.of(o), nullptr);
    // A later one of the same kind leaves the first the answer, as
    // getComponent gives it; another kind arriving is seen by its own cache.
    o.addComponent<engine::CircleCollider2D>();
    auto& source = o.addComponent<engine::AudioSource>();
    EXPECT_EQ(collider.of(o), &first);
    EXPECT_EQ(collider.of(o), o.getComponent<engine::Collider2D>());
    EXPECT_EQ(audio.of(o), &source);
}

}  // namespace
