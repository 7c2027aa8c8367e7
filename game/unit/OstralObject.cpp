/*
 * Gathers the sprite renderers under an object each time it is enabled, so one call can tint them
 * all, and lets a "Vanish" event switch the object off.
 */
#include "game/unit/OstralObject.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace Com::Quenby::Ostral::Unit {

void OstralObject::awake() {
    answer("Vanish", [this](const engine::EventArgs&) { Vanish(); });
}

void OstralObject::onEnable() {
    spriteRenderers.clear();
    gameObject().getComponentsInChildren<engine::SpriteRenderer>(spriteRenderers);
}

void OstralObject::SetColor(engine::Color color) {
    for (auto* r : spriteRenderers) r->setColor(color);
}

void OstralObject::Vanish() { gameObject().setActive(false); }

}  // namespace Com::Quenby::Ostral::Unit
