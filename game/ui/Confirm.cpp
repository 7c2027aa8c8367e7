/*
 * The asking object's name doubles as the open state: opening sets it, closing clears it, and
 * start() hides the dialog only if it is empty.
 */
#include "game/ui/Confirm.h"

#include "engine/GameObject.h"

namespace Com::Quenby::Ostral {

Confirm* Confirm::OfButton(const engine::GameObject& button) {
    engine::GameObject* parent = button.parent();
    engine::GameObject* dialog = parent ? parent->parent() : nullptr;
    return dialog ? dialog->getComponent<Confirm>() : nullptr;
}

void Confirm::start() {
    // Opened before its first frame: it stays open.
    if (confirmName.empty()) gameObject().setActive(false);
}

void Confirm::openConfirm(const std::string& name) {
    // Set before the object is shown, since a start() that finds no name hides it again.
    confirmName = name;
    gameObject().setActive(true);
}

void Confirm::closeConfirm() {
    confirmName.clear();
    gameObject().setActive(false);
}

}  // namespace Com::Quenby::Ostral
