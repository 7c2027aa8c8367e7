/*
 * Turns a tap into a call to ShiftRight, which pages towards the lower indices.
 */
#include "game/progression/BtnRight.h"

#include "game/progression/SelectableUnits.h"

namespace Com::Quenby::Ostral::Button {

void BtnRight::onPointerTap(const engine::PointerEvent&) {
    if (selectableUnits) selectableUnits->ShiftRight();
}

}  // namespace Com::Quenby::Ostral::Button
