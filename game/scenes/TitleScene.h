#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the title scene "Start": the title art over the three places,
// the start button, and units walking by.
void BuildStart(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
