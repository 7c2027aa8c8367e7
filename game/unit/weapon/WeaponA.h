#pragma once

#include "game/unit/weapon/Weapon_.h"

namespace Com::Quenby::Ostral::Weapon {

// A melee weapon: a child of its unit, swung by the unit's attack clip and
// re-armed at every attack (UnatB::SetAttackRound). It stays on the unit.
class WeaponA : public Weapon_ {
public:
    void start() override;
};

}  // namespace Com::Quenby::Ostral::Weapon
