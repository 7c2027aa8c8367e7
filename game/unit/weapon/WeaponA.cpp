#include "game/unit/weapon/WeaponA.h"

#include "engine/GameObject.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral::Weapon {

void WeaponA::start() {
    Weapon_::start();
    // The unit is made by the pool, which hands it the controller; the weapon
    // inside its template is not, so it borrows the unit's.
    if (auto* parent = gameObject().parent())
        if (auto* unit = parent->getComponentInParent<Unit::UnatB>()) SetStageCtrl(unit->stageCtrl);
}

}  // namespace Com::Quenby::Ostral::Weapon
