#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Com::Quenby::Ostral::Effect {

// A flash over a button: hidden until DoEffect, which shows it and plays the
// animator's "DoEffect"; the clip's "EndEffect" event hides it again.
class EffectA : public engine::Component {
public:
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<engine::SpriteRenderer*> spriteRenderers;
    engine::Animator* animator = nullptr;

    void awake() override;
    void start() override;
    void DoEffect();
};

}  // namespace Com::Quenby::Ostral::Effect
