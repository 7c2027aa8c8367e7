/*
 * Names the scene that follows this button's fade-out: "Formation".
 */
#include "game/ui/BtnFormation.h"

namespace Com::Quenby::Ostral::Button {

void BtnFormation::NextAction() { Load("Formation"); }

}  // namespace Com::Quenby::Ostral::Button
