#include "game/unit/effect/HitEffect.h"

#include "engine/GameObject.h"
#include "engine/NextFrame.h"
#include "engine/ParticleSystem.h"
#include "engine/RoutineSystem.h"

void HitEffect::onEnable() {
    OstralObject::onEnable();
    engine::startRoutine(*this, ReleaseWhenPlayedOut());
}

engine::Routine HitEffect::ReleaseWhenPlayedOut() {
    // Looked at from the next frame on: the whole enabling (the particle
    // system's own included) is over by then.
    co_await engine::nextFrame();
    auto* particles = gameObject().getComponentInChildren<engine::ParticleSystem>();
    while (particles && particles->isAlive(true)) co_await engine::nextFrame();
    gameObject().setActive(false);
}
