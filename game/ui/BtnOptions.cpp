/*
 * Names the scene that follows this button's fade-out: "Options".
 */
#include "game/ui/BtnOptions.h"

namespace Com::Quenby::Ostral::Button {

void BtnOptions::NextAction() { Load("Options"); }

}  // namespace Com::Quenby::Ostral::Button
