#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ParticleSystem.h"

namespace engine {

class Scene;
class Engine;
class Component;

// Where the renderer looks from: the scene's main camera, or the 17.78 x 10
// reference view at the origin when the scene has none.
struct RenderView {
    Vec2 center;                    // world point at the middle of the screen
    float orthographicSize = 5.0f;  // half the view height in world units
    Color background{0.08f, 0.07f, 0.1f, 1.0f};

    static RenderView of(Scene& scene);
};

// The window backend's links to other engine parts, kept in one place:
// particles of a component that emits them (false for other components),
// and whether typed text is wanted now (a text field has focus).
bool gatherParticles(const Component& component, std::vector<ParticleView>& out);
bool textInputWanted(Engine& engine);

}  // namespace engine
