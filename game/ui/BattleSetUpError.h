#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {

class StageCtrl;

// A battle whose set-up failed (a missing stage, scenario or template)
// shows why, in both languages over the menu backdrop, with the way back to
// the top menu, and hides the HUD, which has nothing to act on.
class BattleSetUpError final : public engine::Component {
public:
    StageCtrl* stageCtrl = nullptr;
    engine::GameObject* panel = nullptr;
    engine::TextLabel* detail = nullptr;  // the reason, as logged
    std::vector<engine::GameObject*> hud;

    // Runs after the controller's start, made after it.
    void start() override { Check(); }
    void update() override { Check(); }

private:
    void Check();
    bool shown_ = false;
};

}  // namespace Com::Quenby::Ostral
