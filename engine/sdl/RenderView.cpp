#include "engine/sdl/RenderView.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"

namespace engine {

RenderView RenderView::of(Scene& scene) {
    RenderView view;
    if (Camera* camera = Camera::main(scene)) {
        view.center = camera->gameObject().worldPosition().xy();
        view.orthographicSize = camera->orthographicSize();
        view.background = camera->backgroundColor();
    }
    return view;
}

bool gatherParticles(const Component& component, std::vector<ParticleView>& out) {
    auto* particles = dynamic_cast<const ParticleSystem*>(&component);
    if (!particles) return false;
    particles->liveParticles(out);
    return true;
}

// Typed text only while a text field has the focus.
bool textInputWanted(Engine& engine) {
    auto* input = engine.findService<TextInput>();
    return input && input->active();
}

}  // namespace engine
