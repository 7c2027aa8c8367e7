#include "game/ui/FadeOutButton.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Com::Quenby::Ostral::Button {

void FadeOutButton::awake() {
    fadeOutlColor.a = 0.0f;
    image_ = panel ? panel->getComponent<engine::SpriteRenderer>() : nullptr;
    Paint();
    if (panel) panel->setActive(false);
}

void FadeOutButton::onPointerTap(const engine::PointerEvent&) {
    if (panel) panel->setActive(true);
    isFadeOut = true;
}

void FadeOutButton::update() {
    if (!isFadeOut) return;
    // In 32-bit float ten steps of 0.1 come to slightly above 1: the action
    // runs in the tenth frame after the tap.
    fadeOutlColor.a += fadeSpeed;
    Paint();
    // The flag stays set: the scene change the action starts ends the button.
    if (fadeOutlColor.a >= 1.0f) NextAction();
}

void FadeOutButton::Load(const char* scene) { engine().scenes().load(scene); }

void FadeOutButton::Paint() {
    if (image_) image_->setColor(fadeOutlColor);
}

}  // namespace Com::Quenby::Ostral::Button
