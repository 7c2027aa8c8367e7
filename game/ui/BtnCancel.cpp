/*
 * Requests effect 2, then closes the dialog two levels up, which is looked up at each tap; without
 * a dialog only the effect is requested.
 */
#include "game/ui/BtnCancel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ui/Confirm.h"
#include "game/ui/SceneCtrl.h"

namespace Com::Quenby::Ostral::Button {

void BtnCancel::awake() {
    if (!sceneCtrl) sceneCtrl = scene().findByName("SceneCtrl");
}

void BtnCancel::onPointerTap(const engine::PointerEvent&) {
    SceneCtrl::PlayOn(sceneCtrl, 2);
    if (Confirm* confirm = Confirm::OfButton(gameObject())) confirm->closeConfirm();
}

}  // namespace Com::Quenby::Ostral::Button
