/*
 * Plays one-shot effects through an AudioSource that start() finds on the object or adds to it.
 * Find() and PlayOn() let other code reach the component.
 */
#include "game/ui/SceneCtrl.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral {

void SceneCtrl::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (!audioSource) audioSource = &gameObject().addComponent<engine::AudioSource>();
    audioSource->setVolume(Config::GetSeVolume());
    // Clip 0 sounds as the screen opens; an empty list keeps it silent.
    AudioPlay(0);
}

void SceneCtrl::AudioPlay(int i) {
    // While the source is still null, a request is dropped, not queued for later.
    if (audioClip.empty() || !audioSource) return;
    // An index the screen has no clip for plays nothing rather than reading past the list.
    if (i < 0 || static_cast<std::size_t>(i) >= audioClip.size()) return;
    audioSource->playOneShot(audioClip[static_cast<std::size_t>(i)]);
}

// Null both when no object has the name and when that object lacks the component, so callers must
// check.
SceneCtrl* SceneCtrl::Find(engine::Scene& scene) {
    engine::GameObject* o = scene.findByName("SceneCtrl");
    return o ? o->getComponent<SceneCtrl>() : nullptr;
}

void SceneCtrl::PlayOn(engine::GameObject* object, int i) {
    if (SceneCtrl* se = object ? object->getComponent<SceneCtrl>() : nullptr) se->AudioPlay(i);
}

}  // namespace Com::Quenby::Ostral
