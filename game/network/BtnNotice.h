#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral::Network {

// The menu button that slides the notice frame in.
class BtnNotice : public engine::Component, public engine::PointerHandler {
public:
    engine::GameObject* frameNotice = nullptr;

    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Network
