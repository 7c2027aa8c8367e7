/*
 * Forwards a tap to the scene's BattlePause according to the action set on the button; when none
 * is found, the tap does nothing.
 */
#include "game/ui/BtnBattlePause.h"

#include "game/ui/BattlePause.h"

namespace Com::Quenby::Ostral::Button {

void BtnBattlePause::onPointerTap(const engine::PointerEvent&) {
    BattlePause* pause = BattlePause::Of(scene());
    if (!pause) return;
    switch (action) {
        case Action::Pause:
            pause->Pause();
            break;
        case Action::Resume:
            pause->Resume();
            break;
        case Action::GiveUp:
            pause->AskGiveUp();
            break;
    }
}

}  // namespace Com::Quenby::Ostral::Button
