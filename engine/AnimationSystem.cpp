/*
 * Moves a scene's animators forward by one frame. An armed clock lets the step add straight to a
 * layer's time; otherwise the animator runs a full frameStep. Removal only empties a slot, so
 * indices stay valid while a step is running, and the gaps are closed at the start of the next
 * step.
 */
#include "engine/AnimationSystem.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

void AnimationSystem::step() { step(scene_.engine().time().deltaTime()); }

void AnimationSystem::step(float dt) {
    if (holes_) compact();
    // Those switched on during the step (appended) wait for the next frame.
    const bool unseen = scene_.engine().backend().headless();
    if (unseen != lastUnseen_) {
        // What a clock knew depends on it.
        for (Clock& c : clocks_) c.time = nullptr;
        lastUnseen_ = unseen;
    }
    const double wide = dt;
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The vectors may grow during a step: read them by index each time.
        if (const Clock& c = clocks_[i]; c.time) {
            const double step = wide * c.speed;
            const double end = *c.time + step * c.rate;
            // Landing exactly on `until` already needs the full step: with time 1.5, dt 0.25,
            // speed 2 and rate 1, `end` is 2.0, so an `until` of 2.0 fails the test.
            if (step > 0.0 && end < c.until) {
                *c.time = end;
                if (c.checks) animators_[i]->checkHeldFlags(step, unseen);
                continue;
            }
        }
        if (Animator* a = animators_[i]) a->frameStep(dt, unseen);
    }
}

void AnimationSystem::add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animator.system_ = this;
    animators_.push_back(&animator);
    clocks_.emplace_back();
    ++live_;
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.systemSlot_ < 0) return;
    const auto slot = static_cast<std::size_t>(animator.systemSlot_);
    animators_[slot] = nullptr;
    clocks_[slot].time = nullptr;
    animator.systemSlot_ = -1;
    --live_;
    holes_ = true;
}

void AnimationSystem::compact() {
    std::size_t w = 0;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->systemSlot_ = static_cast<int>(w);
        // `w` never passes `i`, so no unread slot is overwritten: [A, null, B] becomes [A, B],
        // with B's clock moving along.
        clocks_[w] = clocks_[i];
        animators_[w++] = a;
    }
    animators_.resize(w);
    clocks_.resize(w);
    holes_ = false;
}

}  // namespace engine
