#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Unit {
class UnatB;
}

namespace Com::Quenby::Ostral::Weapon {

// A support area carried by a unit: fighting units inside its trigger
// collider get its effect for their side for as long as they stay. Its tag
// ("allyEffect" or "enemyEffect") is set by its unit.
class WeaponC : public engine::Component {
public:
    Unit::UnatB* unit = nullptr;  // template data
    EffectType effectTypeForAlly = EffectType::Null;
    float effectValueForAlly = 0.0f;
    float effectTimeForAlly = 0.0f;
    EffectType effectTypeForEnemy = EffectType::Null;
    float effectValueForEnemy = 0.0f;
    float effectTimeForEnemy = 0.0f;

    const std::string& GetUnitCode() const;
    // The home-place test on the carrier's unit code, the side read from the
    // area's own tag.
    bool EqualsPlaceNo() const;
    // The same for a caller that has read the area's tag already: allyArea
    // is whether it is "allyEffect".
    bool EqualsPlaceNo(bool allyArea) const {
        if (Config::Revision() == memoRevision_ && allyArea == memoAlly_) return memoEquals_;
        return WorkOutPlaceNo(allyArea);
    }

private:
    bool WorkOutPlaceNo(bool allyArea) const;
    // Asked at every contact stay; the answer only changes with the profile
    // or the area's side.
    mutable std::uint64_t memoRevision_ = 0;
    mutable bool memoAlly_ = false;
    mutable bool memoEquals_ = false;
};

}  // namespace Com::Quenby::Ostral::Weapon
