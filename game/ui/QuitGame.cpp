/*
 * Asks the engine to quit when the dialog is confirmed.
 */
#include "game/ui/QuitGame.h"

#include "engine/Engine.h"

namespace Com::Quenby::Ostral {

void QuitGame::DoConfirmOk() { engine().quit(); }

}  // namespace Com::Quenby::Ostral
