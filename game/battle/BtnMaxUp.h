#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral::Button {

// Shows whether the summon-point ceiling could be raised; a touch changes nothing.
class BtnMaxUp : public engine::Component, public engine::PointerHandler {
public:
    engine::GameObject* stageCtrl = nullptr;

    void update() override;
};

}  // namespace Com::Quenby::Ostral::Button
