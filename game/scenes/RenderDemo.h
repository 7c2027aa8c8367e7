#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

// "RenderDemo": a development scene that shows what the window draws (the
// background layers, the three bases, the starting units in the ally and the
// enemy look, labels and particles). Start it with --scene RenderDemo.
void RegisterRenderDemo(engine::Engine& engine);

// A unit figure from its parts under Sprites/Units/<code>/: body, head,
// weapon arm and weapon, each placed at the joint its sidecar names. The
// enemy look is the "shadow" palette, mirrored to face right.
engine::GameObject& BuildUnitFigure(engine::Scene& scene, const std::string& code, bool enemy);

}  // namespace Com::Quenby::Ostral
