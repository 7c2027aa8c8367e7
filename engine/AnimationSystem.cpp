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
    const std::size_t n = animators_.size();
    if (unseen != lastUnseen_) {
        // What an animator armed for its short path depends on it.
        for (Animator* a : animators_)
            if (a) a->fastArmed_ = false;
        lastUnseen_ = unseen;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->frameStep(dt, unseen);
}

void AnimationSystem::add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
    ++live_;
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.systemSlot_ < 0) return;
    animators_[static_cast<std::size_t>(animator.systemSlot_)] = nullptr;
    animator.systemSlot_ = -1;
    --live_;
    holes_ = true;
}

void AnimationSystem::compact() {
    std::size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = static_cast<int>(w);
        animators_[w++] = a;
    }
    animators_.resize(w);
    holes_ = false;
}

}  // namespace engine
