#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

class StageCtrl;

// Depth of the HUD: nearer the camera (at z -10) than anything on the field,
// whose objects reach about z -5.7 on the front line, so no unit covers a
// button or takes its tap. Hints sit just in front of it, the result panel
// in front of them.
constexpr float kHudDepth = -7.0f;

// The battle's touchable part: the formation row, the level-up, max-up and
// rush buttons, the tutorial hints, the result panel's return button, and the
// scene's sound-effect and music players. Hands the controller its references.
void BuildBattleHud(engine::Scene& scene, StageCtrl& ctrl);

}  // namespace Com::Quenby::Ostral
