#include "game/unit/effect/HitEffect.h"

#include "engine/GameObject.h"
#include "engine/NextFrame.h"
#include "engine/ParticleSystem.h"
#include "engine/RoutineSystem.h"
#include "engine/WaitUntil.h"

void HitEffect::onEnable() {
    OstralObject::onEnable();
    engine::startRoutine(*this, ReleaseWhenPlayedOut());
}

engine::Routine HitEffect::ReleaseWhenPlayedOut() {
    // Looked at from the next frame on: the whole enabling (the particle
    // system's own included) is over by then.
    co_await engine::nextFrame();
    auto* particles = gameObject().getComponentInChildren<engine::ParticleSystem>();
    // Asked once per routine phase without resuming the routine in between:
    // it goes on in the first phase that finds the particles gone.
    if (particles) co_await engine::waitUntil([particles] { return !particles->isAlive(true); });
    gameObject().setActive(false);
}
