#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Com::Quenby::Ostral::Button {

// A button that darkens the screen before it acts: a tap shows `panel` and
// raises its alpha by `fadeSpeed` every frame; once it is opaque,
// NextAction() runs (usually loading the next scene). The fade counts
// frames, not seconds, and cannot be stopped once tapped. Several on one
// screen fade independently; the first to reach full opacity acts.
class FadeOutButton : public engine::Component, public engine::PointerHandler {
public:
    engine::GameObject* panel = nullptr;
    float fadeSpeed = 0.1f;
    engine::Color fadeOutlColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool isFadeOut = false;

    // Clears the panel's alpha and hides it (fields set before it wakes).
    void awake() override;
    void onPointerTap(const engine::PointerEvent& e) override;
    void update() override;
    virtual void NextAction() = 0;

protected:
    // Asks for the scene at the end of the frame.
    void Load(const char* scene);

private:
    void Paint();
    engine::SpriteRenderer* image_ = nullptr;
};

}  // namespace Com::Quenby::Ostral::Button
