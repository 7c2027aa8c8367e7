#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace Com::Quenby::Ostral {

// The screen's music at the stored music volume: clip 0 loops from the
// start; others (the battle's results) are played on request.
class BgmCtrl : public engine::Component {
public:
    std::vector<engine::AudioClip> audioClips;
    engine::AudioSource* audioSource = nullptr;

    // Also answers "SetClip" (int: clip number, float: 1 to loop) from the battle's end.
    void awake() override;
    void start() override;
    void SetClip(int idx, bool loop);
};

}  // namespace Com::Quenby::Ostral
