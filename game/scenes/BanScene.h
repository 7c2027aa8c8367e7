#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "Ban": the suspension screen, with its message and the
// terminal id, and nothing to touch.
void BuildBan(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
