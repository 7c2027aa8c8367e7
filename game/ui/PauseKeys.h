#pragma once

#include "engine/SceneSystem.h"

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Escape and P toggle the scene's BattlePause. A scene system of the input
// phase, so the keys are read while the scene is paused as well.
class PauseKeys final : public engine::SceneSystem {
public:
    static constexpr engine::Phase kPhase = engine::Phase::Input;

    explicit PauseKeys(engine::Scene& scene) : scene_(&scene) {}
    void step() override;

private:
    engine::Scene* scene_;
};

}  // namespace Com::Quenby::Ostral
