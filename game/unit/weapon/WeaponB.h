#pragma once

#include "engine/Math.h"
#include "game/unit/weapon/Weapon_.h"

namespace engine {
class GameObject;
class Collider2D;
}  // namespace engine

namespace Com::Quenby::Ostral::Weapon {

// A projectile: flies in a straight line, in the field's coordinates, to
// where the nearest opponent ahead stood when it was fired, and ends at the
// first opponent unit or base it touches.
class WeaponB : public Weapon_ {
public:
    engine::Vec3 adjust;  // template data, not mirrored by side
    float moveSpeed = 0.0f;
    engine::Vec3 fromPosition;
    engine::Vec3 toPosition;
    engine::Vec3 offset;
    engine::GameObject* enemyObject = nullptr;

    void Fire();
    void OnCompleteMove();

    void Initialize() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace Com::Quenby::Ostral::Weapon
