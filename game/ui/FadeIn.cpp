#include "game/ui/FadeIn.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Com::Quenby::Ostral {

void FadeIn::start() {
    image_ = panel ? panel->getComponent<engine::SpriteRenderer>() : nullptr;
    Paint();
    if (panel) panel->setActive(true);
}

void FadeIn::update() {
    if (!isFadeIn) return;
    // Ten steps of 0.1 in 32-bit float end slightly below 0: the panel goes
    // in the tenth frame.
    panelColor.a -= fadeSpeed;
    Paint();
    if (panelColor.a <= 0.0f) {
        isFadeIn = false;
        if (panel) panel->setActive(false);
    }
}

void FadeIn::Paint() {
    if (image_) image_->setColor(panelColor);
}

}  // namespace Com::Quenby::Ostral
