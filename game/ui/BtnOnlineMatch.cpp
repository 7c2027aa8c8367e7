/*
 * Names the scene that follows this button's fade-out: "OnlineMatch".
 */
#include "game/ui/BtnOnlineMatch.h"

namespace Com::Quenby::Ostral::Button {

void BtnOnlineMatch::NextAction() { Load("OnlineMatch"); }

}  // namespace Com::Quenby::Ostral::Button
