#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// A button of the battle's pause (BattlePause): the HUD's pause button, and
// the pause panel's go-on and give-up buttons.
class BtnBattlePause final : public engine::Component, public engine::PointerHandler {
public:
    enum class Action { Pause, Resume, GiveUp };
    Action action = Action::Pause;

    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
