/*
 * Turns a tap into a world x on the gauge's plane, clamps it to the gauge's ends and scales it to
 * a volume from 0 to 1. That volume is stored, applied to the matching audio source and shown by
 * the knob.
 */
#include "game/ui/BtnVolumeGauge.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/core/Config.h"
#include "game/ui/BgmCtrl.h"

namespace Com::Quenby::Ostral::Button {

namespace {
constexpr float kLeft = -2.1f;
constexpr float kRight = 2.1f;
// 1 / 4.2, the gauge's length.
constexpr float kPerUnit = 0.23809525f;
// The knob's parent lies 0.4 left of the world origin: a knob at local x
// x + 0.4 stands at world x x.
constexpr float kKnobOffset = 0.4f;
}  // namespace

void BtnVolumeGauge::start() { audioSource = gameObject().getComponent<engine::AudioSource>(); }

void BtnVolumeGauge::onPointerTap(const engine::PointerEvent& e) {
    if (!e.camera) return;
    // Projected at the gauge's own depth; an empty result drops the tap with nothing changed.
    const auto point = e.camera->screenToWorldOnPlane(e.screenPosition, gameObject().worldPosition().z);
    if (!point) return;
    worldPoint = *point;
    // Hidden first, so only a tap left of the gauge leaves the mark showing.
    if (markNone) markNone->setActive(false);
    float x = worldPoint.x;
    if (x < kLeft) {
        x = kLeft;
        if (markNone) markNone->setActive(true);
    } else if (x > kRight) {
        x = kRight;
    }
    // A tap at x = 1.05 gives (1.05 + 2.1) / 4.2 = 0.75.
    const float volume = (x - kLeft) * kPerUnit;
    if (modeVolume == kEffects) {
        Config::SetSeVolume(volume);
        if (audioSource) {
            // Reads the volume back from Config, so the sample sounds at the stored value.
            audioSource->setVolume(Config::GetSeVolume());
            audioSource->setLoop(false);
            audioSource->play();
        }
    } else {
        Config::SetBgmVolume(volume);
        if (bgmCtrl && bgmCtrl->audioSource) bgmCtrl->audioSource->setVolume(Config::GetBgmVolume());
    }
    if (markIndex) {
        engine::Vec3 at = markIndex->localPosition();
        // The same tap at x = 1.05 puts the knob at local x 1.45.
        at.x = x + kKnobOffset;
        markIndex->setLocalPosition(at);
    }
}

}  // namespace Com::Quenby::Ostral::Button
