#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// The result panel's way out: to the top menu on a touch or after the wait.
class BtnReturn : public engine::Component, public engine::PointerHandler {
public:
    double accumulateTime = 0.0;  // engine clock at which the button acts by itself

    void onEnable() override;
    void update() override;
    void onPointerTap(const engine::PointerEvent& e) override;

private:
    void Leave();
    bool armed_ = false;
    bool left_ = false;
};

}  // namespace Com::Quenby::Ostral::Button
