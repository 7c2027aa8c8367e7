#pragma once

namespace engine {
class Scene;
}

namespace Com::Quenby::Ostral {

class BgmCtrl;
class StageCtrl;

// The battle's pause (BattlePause, with the Escape and P keys): the panel
// with the way on, the two volume gauges and giving up, over a dimmed
// screen; the give-up and quit dialogs in front of it.
void BuildPausePanel(engine::Scene& scene, StageCtrl& ctrl, BgmCtrl& music);

}  // namespace Com::Quenby::Ostral
