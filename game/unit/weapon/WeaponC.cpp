/*
 * Tells whether the unit code of the area's carrier begins with the home place of the area's side,
 * and stores the answer under the profile revision and side it holds for.
 */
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

bool WeaponC::EqualsPlaceNo() const { return EqualsPlaceNo(gameObject().compareTag(Const::TagAllyEffect)); }

bool WeaponC::WorkOutPlaceNo(bool ally) const {
    std::string_view home = std::string_view(GetUnitCode()).substr(0, 2);
    // Stays true for an enemy area while the enemy place is 0: with no place to compare, it counts
    // as at home.
    bool equals = true;
    if (ally)
        equals = home == Config::GetPlaceNoToString();
    else if (Config::GetEnemyPlaceNo() != 0)
        equals = home == Config::GetEnemyPlaceNoToString();
    // A read of a missing key writes its default: take the revision after.
    memoRevision_ = Config::Revision();
    memoAlly_ = ally;
    memoEquals_ = equals;
    return equals;
}

}  // namespace Com::Quenby::Ostral::Weapon
