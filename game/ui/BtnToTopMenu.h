#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// Back to the top menu at once, without a fade.
class BtnToTopMenu final : public engine::Component, public engine::PointerHandler {
public:
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
