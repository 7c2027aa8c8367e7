/*
 * Names "Topmenu" as the next scene; nothing is stored here.
 */
#include "game/ui/BtnSave.h"

namespace Com::Quenby::Ostral::Button {

void BtnSave::NextAction() { Load("Topmenu"); }

}  // namespace Com::Quenby::Ostral::Button
