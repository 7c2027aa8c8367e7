#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// Declines the terms of service: the game quits at once, without a fade,
// and nothing is stored, so the next start asks again.
class BtnNoAgree final : public engine::Component, public engine::PointerHandler {
public:
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
