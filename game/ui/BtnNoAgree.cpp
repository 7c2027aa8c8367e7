/*
 * Ends the game on a tap, with nothing written to Config.
 */
#include "game/ui/BtnNoAgree.h"

#include "engine/Engine.h"

namespace Com::Quenby::Ostral::Button {

void BtnNoAgree::onPointerTap(const engine::PointerEvent&) { engine().quit(); }

}  // namespace Com::Quenby::Ostral::Button
