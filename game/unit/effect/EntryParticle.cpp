/*
 * Stretches the entry particles over the unit's collider and places them at its lower edge.
 * SetParentUnit computes and stores the values, and Apply writes them, also when Initialize runs
 * again.
 */
#include "game/unit/effect/EntryParticle.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral {

void EntryParticle::start() { Initialize(); }

void EntryParticle::Initialize() { Apply(); }

void EntryParticle::SetParentUnit(engine::GameObject* unit) {
    parentUnit = unit;
    engine::Vec2 size, offset;
    if (auto* collider = unit ? unit->getComponent<engine::Collider2D>() : nullptr) {
        size = collider->bounds().size;
        offset = collider->offset();
    } else {
        engine().log().error("EntryParticle: unit '{}' has no collider", unit ? unit->name() : "");
    }
    // Half as wide again as the collider: a width of 2 with an EntryCircleSize of 3 gives 1. The
    // height is scaled without that margin.
    const float across = 1.5f * size.x / Const::EntryCircleSize;
    particleScale = {across, size.y / Const::EntryCircleSize, across};
    // An offset of 0.2 and a height of 1 put the lower edge at -0.3.
    particlePosition = {0.0f, offset.y - 0.5f * size.y, -1.0f};
    if (unit) gameObject().setParent(unit, false);
    Apply();
}

void EntryParticle::Apply() {
    gameObject().setLocalScale(particleScale);
    gameObject().setLocalPosition(Const::EntryCirclePos + particlePosition);
}

}  // namespace Com::Quenby::Ostral
