/*
 * Answers the renderer's three questions to the rest of the engine: where the camera looks, which
 * particles a component has, and whether text is being typed.
 */
#include "engine/sdl/RenderView.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"

namespace engine {

RenderView RenderView::of(Scene& scene) {
    RenderView v;
    if (Camera* cam = Camera::main(scene)) {
        v.center = cam->gameObject().worldPosition().xy();
        v.orthographicSize = cam->orthographicSize();
        v.background = cam->backgroundColor();
    }
    return v;
}

bool gatherParticles(const Component& component, std::vector<ParticleView>& out) {
    auto* ps = dynamic_cast<const ParticleSystem*>(&component);
    if (!ps) return false;
    ps->liveParticles(out);
    // Also true when no particle is live, so a caller that needs some must compare the vector's
    // size.
    return true;
}

bool textInputWanted(Engine& engine) { return TextInput::of(engine).active(); }

}  // namespace engine
