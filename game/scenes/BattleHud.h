#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

class StageCtrl;

// The battle's touchable part: the formation row, the level-up, max-up and
// rush buttons, the tutorial hints, the result panel's return button, and the
// scene's sound-effect and music players. Hands the controller its references.
void BuildBattleHud(engine::Scene& scene, StageCtrl& ctrl);

}  // namespace Com::Quenby::Ostral
