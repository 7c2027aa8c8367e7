#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class Animator;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {
class SceneCtrl;
}

namespace Com::Quenby::Ostral::Button {

// Sends every ally fighting unit on the field into attack mode; always acts.
class BtnRush : public engine::Component, public engine::PointerHandler {
public:
    SceneCtrl* sceneCtrl = nullptr;
    engine::GameObject* stageCtrl = nullptr;
    engine::TextLabel* text = nullptr;
    engine::Animator* animator = nullptr;
    bool rushFlg = true;

    void start() override;
    void onPointerTap(const engine::PointerEvent& e) override;
    bool GetRushFlg() const { return rushFlg; }
};

}  // namespace Com::Quenby::Ostral::Button
