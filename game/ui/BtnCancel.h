#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral::Button {

// The confirm dialog's cancel (a grandchild of the dialog): plays the cancel
// effect of `sceneCtrl` (the object "SceneCtrl" unless set) and closes the
// dialog; nobody is called.
class BtnCancel final : public engine::Component, public engine::PointerHandler {
public:
    engine::GameObject* sceneCtrl = nullptr;

    // Finds its dialog and the effect player once the screen is built; the
    // dialog is hidden from the start, so this cannot wait for start().
    void awake() override;
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
