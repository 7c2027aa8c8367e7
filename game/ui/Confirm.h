#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {

// A yes/no dialog, opened with the name of the object that asks; its OK
// button (BtnOk) calls that object's IConfirm back. While open it takes
// every tap that misses its buttons, so the screen behind waits.
class Confirm final : public engine::Component, public engine::PointerHandler {
public:
    const std::string& ConfirmName() const { return confirmName; }
    // The dialog a button of it belongs to: the one on the button's grandparent.
    static Confirm* OfButton(const engine::GameObject& button);

    // Hidden until opened.
    void start() override;
    // Remembers the asking object's name (a second opening replaces it) and shows the dialog.
    void openConfirm(const std::string& name);
    void closeConfirm();

private:
    std::string confirmName;
};

}  // namespace Com::Quenby::Ostral
