#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "Options": music and effect volumes, the language, the
// version and the terminal id.
void BuildOptions(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
