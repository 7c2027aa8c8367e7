/*
 * Plays one clip at a time on the object's audio source, by direct call or by the "SetClip" event,
 * at the music volume stored at that moment.
 */
#include "game/ui/BgmCtrl.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral {

void BgmCtrl::awake() {
    // The float carries the loop flag: 1.0 or more loops, less plays once.
    answer("SetClip", [this](const engine::EventArgs& a) { SetClip(a.intValue, a.floatValue >= 1.0f); });
}

void BgmCtrl::start() { SetClip(0, true); }

void BgmCtrl::SetClip(int idx, bool loop) {
    // Resolved on use, so an event that comes before start() still finds or creates a source.
    if (!audioSource) audioSource = gameObject().getComponent<engine::AudioSource>();
    if (!audioSource) audioSource = &gameObject().addComponent<engine::AudioSource>();
    // A screen without that clip keeps quiet instead of reading past its list.
    if (idx < 0 || static_cast<std::size_t>(idx) >= audioClips.size()) return;
    audioSource->stop();
    audioSource->setClip(audioClips[static_cast<std::size_t>(idx)]);
    audioSource->setVolume(Config::GetBgmVolume());
    audioSource->setLoop(loop);
    audioSource->play();
}

}  // namespace Com::Quenby::Ostral
