#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Com::Quenby::Ostral {
class BgmCtrl;
}

namespace Com::Quenby::Ostral::Button {

// A volume gauge spanning world x -2.1 to 2.1: a tap sets the volume to
// where it falls along the gauge (0 at the left end, 1 at the right; beyond
// the ends, the end) and stores it at once. Left of the gauge the mute mark
// shows. The effect gauge plays its own audio source as a sample at the new
// volume; the music gauge changes the playing music's volume.
class BtnVolumeGauge final : public engine::Component, public engine::PointerHandler {
public:
    static constexpr int kEffects = 0;
    static constexpr int kMusic = 1;

    int modeVolume = kEffects;
    engine::GameObject* markIndex = nullptr;  // the knob
    engine::GameObject* markNone = nullptr;   // the mute mark
    BgmCtrl* bgmCtrl = nullptr;
    engine::Vec3 worldPoint;
    engine::AudioSource* audioSource = nullptr;

    void start() override;
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
