#pragma once

#include <array>

#include "engine/GameObject.h"

namespace Com::Quenby::Ostral::Unit {

class UnatB;

// Puts a placed unit's body and support areas on the physics layers of its
// side (PhysicsLayer), so that the stays of an area over a body it has no
// effect for are not sent at all (about half of the areas' stays: a healing
// area over the other side, a slowing one over its own).
//
// That holds only while neither the unit nor the area's carrier can change
// sides in the middle of a physics step, where the stays of that step are
// already chosen: so once a converter of one side has been placed, every
// unit of the other side (on the field, and placed from then on) goes on
// the shared layers, which hear every stay as before. The layers are worked
// out again whenever a unit's side changes: at its placement (after its
// tags are set) and at its conversion (between steps, or on the shared
// layers already); and from the areas' effect types, which are template
// data, read at the same moments.
class ContactLayers {
public:
    // After the unit has been tagged and has entered (its areas tagged).
    void Placed(engine::GameObject& unit);
    // After a unit has changed sides (its areas re-tagged).
    void Converted(UnatB& unit);

private:
    // sideLayers: the layers of the unit's side; otherwise the shared ones.
    static void Assign(UnatB& unit, bool sideLayers);
    // Per side (0 ally, 1 enemy): a converter of that side has been placed.
    std::array<bool, 2> converters_{};
};

}  // namespace Com::Quenby::Ostral::Unit
