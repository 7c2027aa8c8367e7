#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "game/core/Const.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"

namespace Com::Quenby::Ostral::Weapon {

// The object whose collider touches the opponent. It only carries the
// numbers of a hit; the unit or base touched applies them to itself.
class Weapon_ : public Unit::OstralObject, public Interface::IPool {
public:
    // Template data.
    std::string unitCode;
    std::int32_t damageType = Const::DamageType_Normal;
    std::string effectName;
    EffectType effectTypeForAlly = EffectType::Null;
    float effectValueForAlly = 0.0f;
    float effectTimeForAlly = 0.0f;
    EffectType effectTypeForEnemy = EffectType::Null;
    float effectValueForEnemy = 0.0f;
    float effectTimeForEnemy = 0.0f;

    // Set by arming and firing.
    float weaponDamagePoint = 0.0f;
    std::int32_t weponAttackRound = 0;

    void start() override;
    void Initialize() override;

    void ResetWeaponAttackRound();
    std::int32_t GetWeaponAttackRound() const { return weponAttackRound; }
    void SubtractWeaponAttackRound(std::int32_t point);
    void SetWeaponDamagePoint(float point) { weaponDamagePoint = point; }
    float GetWeaponDamagePoint() const { return weaponDamagePoint; }
    const std::string& GetUnitCode() const { return unitCode; }
    // Whether the weapon fights for its home place: the side is read from
    // its tag ("allyWeapon" against the current place, otherwise against the
    // enemy place when one is set).
    bool EqualsPlaceNo() const;

    // A weapon that ends at its first opponent (a projectile) hurts nothing
    // but that opponent, whichever of the two hears the contact first.
    bool CanHurt(const engine::GameObject& target) const;

protected:
    void EndAt(const engine::GameObject& target);
    void ClearEnd() {
        endedAt_ = {};
        ended_ = false;
    }
    bool ended() const { return ended_; }

private:
    engine::ObjectHandle endedAt_;
    bool ended_ = false;
};

}  // namespace Com::Quenby::Ostral::Weapon
