#pragma once

#include <cstddef>
#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class Animator;
class Scene;

// Steps every enabled Animator of a scene once per frame, in the order they
// were switched on. An animator switched on during the step starts with the
// next frame; one switched off is skipped from then on.
class AnimationSystem : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Animation;

    explicit AnimationSystem(Scene& scene) : scene_(scene) {}

    void step() override;
    // Steps with an explicit time (the frame uses the engine's deltaTime).
    void step(float dt);

    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t count() const { return live_; }

private:
    void compact();

    Scene& scene_;
    std::vector<Animator*> animators_;
    std::size_t live_ = 0;
    bool holes_ = false;
    bool lastUnseen_ = false;  // whether the last step saw nothing draw the scene
};

}  // namespace engine
