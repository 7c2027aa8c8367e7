#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace Com::Quenby::Ostral {

// The screen's short sound effects, at the effect volume read when the
// screen starts. Other components find it by the object name "SceneCtrl".
class SceneCtrl : public engine::Component {
public:
    std::vector<engine::AudioClip> audioClip;
    engine::AudioSource* audioSource = nullptr;

    void start() override;
    void AudioPlay(int i);
    static SceneCtrl* Find(engine::Scene& scene);
    // Plays effect `i` of the SceneCtrl on `object`, when it has one.
    static void PlayOn(engine::GameObject* object, int i);
};

}  // namespace Com::Quenby::Ostral
