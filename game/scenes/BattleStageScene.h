#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

// Builds the scene "BattleStage": camera, the field (the battle controller's
// object with its pool, the three background layers), the HUD labels, the
// bases' life gauges, the result display and the tutorial hints. Runs the
// same headless and in a window.
void BuildBattleStage(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
