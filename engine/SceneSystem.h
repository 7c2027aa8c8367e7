#pragma once

#include <cstddef>

namespace engine {

class Scene;
class GameObject;

// The fixed phases of a frame a scene system can run in (see Engine::runFrame).
enum class Phase { Input, Physics, Routines, Tweens, Animation, Render };
inline constexpr std::size_t kPhaseCount = 6;

// A per-scene service stepped once per frame in its phase: pointer routing,
// physics, routines, tweens, animators, drawing. A system type declares
// `static constexpr Phase kPhase` and a constructor taking Scene&.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void step() = 0;
    // Called for each object when it is actually destroyed (end of frame).
    virtual void onObjectDestroyed(GameObject& /*object*/) {}
    // Called when an object leaves the active hierarchy; only on systems
    // whose type overrides it (the scene knows which as it makes them).
    virtual void onObjectDeactivated(GameObject& /*object*/) {}
};

}  // namespace engine
