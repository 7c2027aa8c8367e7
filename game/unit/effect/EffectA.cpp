/*
 * The object is switched off at the end of start and by the clip's event, and DoEffect switches it
 * on before it sets the trigger.
 */
#include "game/unit/effect/EffectA.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Com::Quenby::Ostral::Effect {

void EffectA::awake() {
    answer("EndEffect", [this](const engine::EventArgs&) { gameObject().setActive(false); });
}

void EffectA::start() {
    animator = gameObject().getComponent<engine::Animator>();
    // The colour is applied once, so a later change to it does not show.
    for (auto* r : spriteRenderers)
        if (r) r->setColor(color);
    gameObject().setActive(false);
}

void EffectA::DoEffect() {
    gameObject().setActive(true);
    if (!animator) animator = gameObject().getComponent<engine::Animator>();
    if (animator) animator->setTrigger("DoEffect");
}

}  // namespace Com::Quenby::Ostral::Effect
