#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// Opens the privacy policy (the setting "privacy-url") in the system browser.
class BtnPrivacy final : public engine::Component, public engine::PointerHandler {
public:
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
