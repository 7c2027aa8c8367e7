#pragma once

namespace engine {

class ComponentRegistry;

// Registers the template component "Animator":
//   {"type": "Animator", "controller": <controller> or "Animators/<name>",
//    "speed": 1.0}
// where <controller> is the JSON form described in AnimationLibrary.h.
void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
