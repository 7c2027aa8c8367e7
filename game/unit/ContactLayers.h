#pragma once

#include <array>

#include "engine/GameObject.h"

namespace Com::Quenby::Ostral {
class StageCtrl;
}

namespace Com::Quenby::Ostral::Unit {

class UnatB;

// Puts a placed unit's colliders on the physics layers of its side
// (PhysicsLayer): its body, its melee weapon and its support areas. Then a
// weapon and a body of one side are no pair at all (a weapon only acts on
// the other side), and an area over a body it has no effect for (a healing
// area over the other side, a slowing one over its own) is a silent pair:
// no callback at all, yet taken up as started when a side changes.
//
// That holds only for units that cannot change sides: a unit turned with its
// weapon over bodies of its old side would not hit them before their next
// contact, and the stays of the step in which a converter turns a unit are
// chosen already. So every unit that a converter may turn is on the shared
// layers, which pair and hear everything: the units of a side whose opponent
// has a converter in its roster (the formation's buttons, or the stage's
// scenario, read at the battle's first placement) or on the field (placed
// since).
// Conversion is only ever started by a converter's contact, so a unit on the
// layers of its side is never turned, but for a converter placed from outside
// the rosters that turns a unit in its very first physics step (the other
// side's units are on the shared layers from that step on only). A unit so
// turned, or by a direct call between steps, takes its new side's layers: its
// areas' stays follow its new side from the next step as before (the silent
// pairs it was in are heard from then on, without a fresh start), but its
// weapon and body meet the bodies and weapons of its old side afresh.
//
// The layers are worked out whenever a unit's side is set: at its placement
// (after its tags are set) and at its conversion; and from the areas' effect
// types, which are template data, read at the same moments.
class ContactLayers {
public:
    // After the unit has been tagged and has entered (its areas tagged).
    void Placed(StageCtrl& ctrl, engine::GameObject& unit);
    // After a unit has changed sides (its areas re-tagged).
    void Converted(UnatB& unit);

private:
    // sideLayers: the layers of the unit's side; otherwise the shared ones.
    static void Assign(UnatB& unit, bool sideLayers);
    // Marks the sides whose rosters hold a converter.
    void ReadRosters(StageCtrl& ctrl);
    // A converter of `side` may turn units of the other side from now on.
    void ConverterOf(int side, engine::GameObject* field);
    bool rostersRead_ = false;
    // Per side (0 ally, 1 enemy): a converter of that side has been placed.
    std::array<bool, 2> converters_{};
};

}  // namespace Com::Quenby::Ostral::Unit
