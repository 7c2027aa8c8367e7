#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral {

class StageCtrl;

// Puts the result panel (anchored by a ScreenAnchor at the left edge) on the
// side of the screen away from the base the end scroll shows: a won battle
// shows the boss's base right of the middle, a lost one the player's base
// left of it, each 8.9 units from the far edge. The side is read when the
// panel first shows, once the outcome is known.
class ResultPanelSide final : public engine::Component {
public:
    StageCtrl* stageCtrl = nullptr;

    void start() override;
};

}  // namespace Com::Quenby::Ostral
