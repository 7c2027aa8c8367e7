#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// Developer button: a tap adds `point` summon stones, past the usual limit.
class BtnResetPoint final : public engine::Component, public engine::PointerHandler {
public:
    std::int32_t point = 0;

    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
