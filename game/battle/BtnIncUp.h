/*
 * Declares the level-up button, whose tap and colours both depend on its controller.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {
class SceneCtrl;
class StageCtrl;
}  // namespace Com::Quenby::Ostral

namespace Com::Quenby::Ostral::Button {

// Raises the summon-point level when the points allow it.
class BtnIncUp : public engine::Component, public engine::PointerHandler {
public:
    // If left null, start looks it up in the scene.
    SceneCtrl* sceneCtrl = nullptr;
    // While this is null, update and taps do nothing.
    StageCtrl* stageCtrl = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::TextLabel* text = nullptr;
    engine::TextLabel* cost = nullptr;
    // Start overwrites this with the object's own animator.
    engine::Animator* animator = nullptr;
    // The text's undimmed colour, taken in start.
    engine::Color saveColor;

    void start() override;
    void update() override;
    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Com::Quenby::Ostral::Button
