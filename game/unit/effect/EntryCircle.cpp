/*
 * Fits a pooled circle to the unit that wears it. SetParentUnit works out the scale and attaches
 * the circle, and Apply writes scale and position to the object. Initialize rewinds the animator
 * and applies the stored values again.
 */
#include "game/unit/effect/EntryCircle.h"

#include "engine/Animator.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral {

void EntryCircle::awake() {
    OstralObject::awake();
    answer("SetCircleType", [this](const engine::EventArgs& a) { SetCircleType(a.intValue); });
}

void EntryCircle::start() { Initialize(); }

void EntryCircle::Initialize() {
    animator = gameObject().getComponent<engine::Animator>();
    if (animator)
        animator->rebind();
    else
        engine().log().error("EntryCircle '{}' has no animator", gameObject().name());
    Apply();
}

void EntryCircle::SetParentUnit(engine::GameObject* unit) {
    parentUnit = unit;
    float r = 0.0f;
    if (auto* collider = unit ? unit->getComponent<engine::CircleCollider2D>() : nullptr)
        r = collider->radius();
    else
        engine().log().error("EntryCircle: unit '{}' has no circle collider", unit ? unit->name() : "");
    // The diameter over the sprite's size: a radius of 1 with an EntryCircleSize of 4 gives 0.5.
    // Without a collider the radius stays 0 and the circle shrinks to nothing.
    const float s = 2.0f * r / Const::EntryCircleSize;
    circleScale = {s, s, s};
    circlePosition = {};
    // Attached before Apply, whose scale and position are local to the parent.
    if (unit) gameObject().setParent(unit, false);
    Apply();
}

void EntryCircle::SetCircleType(int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= spriteCircle.size() || !circle) return;
    if (auto* r = circle->getComponent<engine::SpriteRenderer>()) r->setSprite(spriteCircle[idx]);
}

void EntryCircle::Apply() {
    gameObject().setLocalScale(circleScale);
    gameObject().setLocalPosition(Const::EntryCirclePos + circlePosition);
}

}  // namespace Com::Quenby::Ostral
