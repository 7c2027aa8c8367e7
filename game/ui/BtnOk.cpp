/*
 * Finds the dialog once in awake(); a tap then calls back the object whose name the dialog holds
 * and closes the dialog.
 */
#include "game/ui/BtnOk.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ui/Confirm.h"
#include "game/ui/SceneCtrl.h"
#include "game/unit/IConfirm.h"

namespace Com::Quenby::Ostral::Button {

void BtnOk::awake() {
    confirm = Confirm::OfButton(gameObject());
    if (!confirm) engine().log().error("BtnOk '{}': no confirm dialog two levels up", gameObject().name());
    if (!sceneCtrl) sceneCtrl = scene().findByName("SceneCtrl");
}

void BtnOk::onPointerTap(const engine::PointerEvent&) {
    SceneCtrl::PlayOn(sceneCtrl, 1);
    if (!confirm) return;
    const std::string& name = confirm->ConfirmName();
    // Looked up by name at the tap rather than kept as a pointer, so an object that has gone gives
    // null here.
    engine::GameObject* caller = scene().findByName(name);
    auto* answer = caller ? caller->getComponent<Interface::IConfirm>() : nullptr;
    if (answer)
        answer->DoConfirmOk();
    else
        engine().log().warn("confirm dialog: '{}' is not there to answer OK", name);
    // Closing clears the string `name` refers to, so this comes after its last use.
    confirm->closeConfirm();
}

}  // namespace Com::Quenby::Ostral::Button
