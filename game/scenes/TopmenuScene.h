#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "Topmenu". The menus (player select, stage select, stones,
// notices) are not built yet: a plain screen that says so.
void BuildTopmenu(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
