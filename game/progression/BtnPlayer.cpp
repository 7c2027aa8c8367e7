/*
 * Reads the character's spot before ChangePlayer() can move it, so the click depends on where it
 * stood when tapped.
 */
#include "game/progression/BtnPlayer.h"

#include "engine/AudioSource.h"
#include "game/progression/PlayerSelect.h"

namespace Com::Quenby::Ostral::Button {

void BtnPlayer::onPointerTap(const engine::PointerEvent&) {
    if (!playerSelect) return;
    // Index 1 is the middle spot; a tap there still reaches ChangePlayer(), only silently.
    if (playerSelect->GetSelectedIndex(&gameObject()) != 1 && audioSource) audioSource->play();
    playerSelect->ChangePlayer(&gameObject());
}

}  // namespace Com::Quenby::Ostral::Button
