/*
 * Loads the top menu directly through the engine's scenes on a tap.
 */
#include "game/ui/BtnToTopMenu.h"

#include "engine/Engine.h"

namespace Com::Quenby::Ostral::Button {

void BtnToTopMenu::onPointerTap(const engine::PointerEvent&) { engine().scenes().load("Topmenu"); }

}  // namespace Com::Quenby::Ostral::Button
