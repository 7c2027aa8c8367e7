#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "Topmenu": until the player and stage select exist, a
// plain menu of the ways on (a battle of the last stage played, the
// formation, the options, the online match).
void BuildTopmenu(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
