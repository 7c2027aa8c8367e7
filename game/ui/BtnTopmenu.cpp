/*
 * Creates the terminal id at start and picks the next scene from the acceptance stored when
 * NextAction() runs.
 */
#include "game/ui/BtnTopmenu.h"

#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Button {

void BtnTopmenu::start() { Config::GenTerminalId(); }

void BtnTopmenu::NextAction() { Load(Config::GetTermsOfServiceAgree() ? "Topmenu" : "Terms"); }

}  // namespace Com::Quenby::Ostral::Button
