#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Com::Quenby::Ostral {

// Clears the screen as it starts: `panel` is shown opaque in `panelColor`
// and loses `fadeSpeed` of alpha every frame until it is transparent, then
// it is hidden.
class FadeIn : public engine::Component {
public:
    engine::GameObject* panel = nullptr;
    float fadeSpeed = 0.1f;
    engine::Color panelColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool isFadeIn = true;

    void start() override;
    void update() override;

private:
    void Paint();
    engine::SpriteRenderer* image_ = nullptr;
};

}  // namespace Com::Quenby::Ostral
