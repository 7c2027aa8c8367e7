#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {
class Confirm;
}

namespace Com::Quenby::Ostral::Button {

// The confirm dialog's OK (a grandchild of the dialog): plays the confirm
// effect of `sceneCtrl` (the object "SceneCtrl" unless set), calls DoConfirmOk() of the object that opened the dialog,
// then closes it. A caller that is gone or answers no IConfirm is logged, and the dialog closes all the same.
class BtnOk final : public engine::Component, public engine::PointerHandler {
public:
    Confirm* confirm = nullptr;
    engine::GameObject* sceneCtrl = nullptr;

    // Finds its dialog and the effect player once the screen is built; the
    // dialog is hidden from the start, so this cannot wait for start().
    void awake() override;
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
