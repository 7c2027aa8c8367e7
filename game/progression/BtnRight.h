#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral {
class SelectableUnits;
}

namespace Com::Quenby::Ostral::Button {

// Pages the roster strip back when touched.
class BtnRight final : public engine::Component, public engine::PointerHandler {
public:
    SelectableUnits* selectableUnits = nullptr;

    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
