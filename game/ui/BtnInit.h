#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// Developer button: a tap erases every value of the profile and loads the
// title, "Start"; the game then starts as it did the first time (a new
// terminal id, the terms of service, six summon stones).
class BtnInit final : public engine::Component, public engine::PointerHandler {
public:
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
