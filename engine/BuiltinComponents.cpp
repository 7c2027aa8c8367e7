/*
 * Registers the engine's own components by passing one registry to the animation, physics and
 * render groups in turn.
 */
#include "engine/BuiltinComponents.h"

#include "engine/AnimationComponents.h"
#include "engine/PhysicsComponents.h"
#include "engine/RenderComponents.h"

namespace engine {

void registerBuiltinComponents(ComponentRegistry& registry) {
    registerAnimationComponents(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
}

}  // namespace engine
