#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral::Button {

// Chooses a language (0 Japanese, 1 English): stores it and moves the
// selection mark beside it. Every caption in both languages follows.
class BtnLanguage final : public engine::Component, public engine::PointerHandler {
public:
    int modeLang = 0;
    engine::GameObject* markLang = nullptr;

    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
