#include "game/unit/weapon/WeaponC.h"

#include <string_view>

#include "engine/GameObject.h"
#include "game/core/Config.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral::Weapon {

const std::string& WeaponC::GetUnitCode() const {
    static const std::string kNone;
    return unit ? unit->unitCode : kNone;
}

bool WeaponC::EqualsPlaceNo() const {
    std::string_view home = std::string_view(GetUnitCode()).substr(0, 2);
    if (gameObject().compareTag(Const::TagAllyEffect)) return home == Config::GetPlaceNoToString();
    if (Config::GetEnemyPlaceNo() != 0) return home == Config::GetEnemyPlaceNoToString();
    return true;
}

}  // namespace Com::Quenby::Ostral::Weapon
