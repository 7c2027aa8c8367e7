/*
 * Turns each tap into one ShiftLeft() on selectableUnits, or into nothing while that pointer is
 * null.
 */
#include "game/progression/BtnLeft.h"

#include "game/progression/SelectableUnits.h"

namespace Com::Quenby::Ostral::Button {

void BtnLeft::onPointerTap(const engine::PointerEvent&) {
    if (selectableUnits) selectableUnits->ShiftLeft();
}

}  // namespace Com::Quenby::Ostral::Button
