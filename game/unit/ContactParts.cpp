/*
 * Fills the cache entry that Of and AreaOf read, and runs when an entry is absent or out of date.
 * Parts that are not found are stored as null, and the component count saved with them makes Of
 * look again once something is added.
 */
#include "game/unit/ContactParts.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "game/unit/weapon/WeaponB.h"
#include "game/unit/weapon/WeaponC.h"
#include "game/unit/weapon/WeaponD.h"
#include "game/unit/weapon/WeaponSE.h"
#include "game/unit/weapon/Weapon_.h"

namespace Com::Quenby::Ostral::Unit {

const ContactParts::Parts& ContactParts::LookUp(const engine::GameObject& o) {
    const engine::ObjectHandle h = o.handle();
    if (h.index >= slots_.size()) {
        // Index 100 grows the list to 164 entries, so 101 to 163 need no resize. Growing moves the
        // entries, so a Parts reference must not be kept across another lookup.
        slots_.resize(h.index + 64);
        slotCount_ = slots_.size();
    }
    Slot& s = slots_[h.index];
    s.generation = h.generation;
    s.components = o.components().size();
    s.parts.weapon = o.getComponent<Weapon::Weapon_>();
    s.parts.area = o.getComponent<Weapon::WeaponC>();
    s.parts.se = o.getComponent<Weapon::WeaponSE>();
    s.parts.collider = o.getComponent<engine::Collider2D>();
    s.parts.weaponB = o.getComponent<Weapon::WeaponB>();
    s.parts.weaponD = o.getComponent<Weapon::WeaponD>();
    return s.parts;
}

}  // namespace Com::Quenby::Ostral::Unit
