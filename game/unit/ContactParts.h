#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "game/unit/ContactLayers.h"

namespace engine {
class Collider2D;
}
namespace Com::Quenby::Ostral::Weapon {
class Weapon_;
class WeaponB;
class WeaponC;
class WeaponD;
class WeaponSE;
}  // namespace Com::Quenby::Ostral::Weapon

namespace Com::Quenby::Ostral::Unit {

// The components a unit's contact handlers read from the other object of a
// contact (a weapon, a support area), and a launcher from the pooled shot it
// sends off, looked up once per object rather than at every contact step or
// throw. An entry answers while the object's handle (slot and
// generation) and its number of components are what they were: objects never
// lose components, and a destroyed object's slot comes back with a new
// generation, so an entry cannot outlive what it describes.
class ContactParts {
public:
    // The layers of the units' bodies and areas, which decide the contacts
    // the handlers hear at all.
    ContactLayers layers;

    struct Parts {
        Weapon::Weapon_* weapon = nullptr;
        Weapon::WeaponC* area = nullptr;
        Weapon::WeaponSE* se = nullptr;  // a weapon's hit sound
        // A shot's own: its collider and its kind of flight.
        engine::Collider2D* collider = nullptr;
        Weapon::WeaponB* weaponB = nullptr;
        Weapon::WeaponD* weaponD = nullptr;
    };
    const Parts& Of(const engine::GameObject& o) {
        const engine::ObjectHandle h = o.handle();
        if (h.index < slotCount_) {
            const Slot& s = slots_[h.index];
            if (s.generation == h.generation && s.components == o.components().size()) return s.parts;
        }
        return LookUp(o);
    }
    // Of(o).area, asked at every support-area stay: an area found needs no
    // count check, since components are only ever added and the one found
    // stays the object's first of its type.
    Weapon::WeaponC* AreaOf(const engine::GameObject& o) {
        const engine::ObjectHandle h = o.handle();
        if (h.index < slotCount_) {
            const Slot& s = slots_[h.index];
            if (s.generation == h.generation && (s.parts.area || s.components == o.components().size()))
                return s.parts.area;
        }
        return LookUp(o).area;
    }
    // AreaOf for an object whose parts are known already, without looking
    // anything up: the area, or null when it has none or is not known yet
    // (then AreaOf tells). The same check as AreaOf: an area found answers.
    Weapon::WeaponC* KnownAreaOf(const engine::GameObject& o) const {
        const engine::ObjectHandle h = o.handle();
        if (h.index >= slotCount_) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.parts.area : nullptr;
    }

private:
    const Parts& LookUp(const engine::GameObject& o);

    struct Slot {
        std::uint32_t generation = 0;  // 0 is never issued: an empty slot
        std::size_t components = 0;
        Parts parts;
    };
    std::vector<Slot> slots_;  // by handle index
    // slots_.size(), set with every resize: the handlers' bound test is then
    // one load.
    std::size_t slotCount_ = 0;
};

}  // namespace Com::Quenby::Ostral::Unit
