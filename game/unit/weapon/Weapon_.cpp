/*
 * Counts down a weapon's attack rounds, reads its home place from its unit code, and remembers the
 * one opponent it ended on; Initialize resets the rounds and the end mark.
 */
#include "game/unit/weapon/Weapon_.h"

#include <algorithm>
#include <string_view>

#include "engine/GameObject.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Weapon {

void Weapon_::start() { ResetWeaponAttackRound(); }

void Weapon_::Initialize() {
    ResetWeaponAttackRound();
    ClearEnd();
}

void Weapon_::ResetWeaponAttackRound() { weponAttackRound = Config::GetWeaponAttackRound(unitCode); }

void Weapon_::SubtractWeaponAttackRound(std::int32_t point) {
    // Held at 0 from below: 1 round less 3 gives 0, not -2.
    weponAttackRound = std::max(0, weponAttackRound - point);
}

bool Weapon_::EqualsPlaceNo() const {
    std::string_view home = std::string_view(unitCode).substr(0, 2);
    if (gameObject().compareTag(Const::TagAllyWeapon)) return home == Config::GetPlaceNoToString();
    if (Config::GetEnemyPlaceNo() != 0) return home == Config::GetEnemyPlaceNoToString();
    return true;
}

bool Weapon_::CanHurt(const engine::GameObject& target) const { return !ended_ || endedAt_ == target.handle(); }

void Weapon_::EndAt(const engine::GameObject& target) {
    // The first opponent stays recorded, so a later contact cannot move the hit to another target.
    if (ended_) return;
    ended_ = true;
    endedAt_ = target.handle();
}

}  // namespace Com::Quenby::Ostral::Weapon
