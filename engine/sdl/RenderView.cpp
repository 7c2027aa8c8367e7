#include "engine/sdl/RenderView.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

// Until the camera, particle and text-entry parts of the engine are built,
// the window looks at the reference view, draws no particles and always
// takes typed text; these three functions are the only places to change.
RenderView RenderView::of(Scene& /*scene*/) { return RenderView{}; }

bool gatherParticles(const Component& /*component*/, std::vector<ParticleView>& /*out*/) { return false; }

bool textInputWanted(Engine& /*engine*/) { return true; }

}  // namespace engine
