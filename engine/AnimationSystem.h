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

    // Known (Animator::armClock, after a frame of that animator): it has one
    // layer, steady (Animator::noteSteady) at the parameters it has now, and
    // while that layer's `time` stays below `until` a frame only moves it by
    // dt x `speed` x `rate`, as Animator::steadyStep would: its state has no
    // clip, or nothing draws the scene, the animator culls transforms and
    // the state's other tracks are none or flags held all the way there
    // (`checks`: their targets are still checked every frame, as
    // Animator::heldFlags does). Cleared (Animator::disarm) by every real
    // parameter change, play(), a restart (switching on, rebind, a new
    // controller), switching off, a new speed or culling mode, any step that
    // does more than move the time (Animator::advanceFrom), and by the step
    // here when the scene starts or stops being drawn.
    struct Clock {
        double* time = nullptr;  // null: the animator's frame is stepped in full
        double speed = 0.0;      // the animator's speed
        double rate = 0.0;       // the layer's steady speed
        double until = 0.0;
        bool checks = false;
    };

    explicit AnimationSystem(Scene& scene) : scene_(scene) {}

    void step() override;
    // Steps with an explicit time (the frame uses the engine's deltaTime).
    void step(float dt);

    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t count() const { return live_; }

    // The clock of the animator in `slot` (Animator::systemSlot_).
    void arm(std::size_t slot, const Clock& clock) { clocks_[slot] = clock; }
    void disarm(std::size_t slot) { clocks_[slot].time = nullptr; }

private:
    void compact();

    Scene& scene_;
    std::vector<Animator*> animators_;
    std::vector<Clock> clocks_;  // beside animators_, slot for slot
    std::size_t live_ = 0;
    bool holes_ = false;
    bool lastUnseen_ = false;  // whether the last step saw nothing draw the scene
};

}  // namespace engine
