#include "engine/ParticleSimulator.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace engine {

ParticleSimulator::ParticleSimulator(Scene& scene) : scene_(&scene) {}

ParticleSimulator::~ParticleSimulator() {
    for (auto* s : systems_) {
        s->settle();
        s->simulator_ = nullptr;
        s->listed_ = false;
    }
}

void ParticleSimulator::step() { simulate(scene_->engine().time().deltaTime()); }

void ParticleSimulator::simulate(float dt) {
    // Stepping a system calls no outside code (nothing wakes meanwhile), so
    // one pass steps them and lets the stopped ones go.
    //
    // A culled system of a headless scene draws no random numbers and reads
    // nothing outside itself: its steps depend on its own state alone. After
    // each of its steps it works out how many of the next ones would change
    // nothing but its ages and clock, and sleeps through them. Switched off
    // meanwhile, it settles in onDisable (stop): a sleeper is always active.
    const bool unseen = scene_->engine().backend().headless();
    ++steps_;
    std::size_t w = 0;
    for (auto* s : playing_) {
        if (s->wakeAt_ != 0) {
            if (steps_ < s->wakeAt_ && dt == s->sleepDt_) {
                assert(s->isActiveAndEnabled() && s->playing_);
                playing_[w++] = s;
                continue;
            }
            s->wakeAt(steps_ - 1);
        }
        if (s->isActiveAndEnabled()) {
            s->simulate(dt, unseen);
            if (s->playing_ && unseen && s->settings_.cullingMode == ParticleCullingMode::CullMotion)
                s->fallAsleep(steps_, dt);
        }
        if (s->playing_)
            playing_[w++] = s;
        else
            s->listed_ = false;
    }
    playing_.resize(w);
}

void ParticleSimulator::add(ParticleSystem& s) {
    s.simulator_ = this;
    s.order_ = nextOrder_++;
    systems_.push_back(&s);
    if (s.playing_) wake(s);
}

void ParticleSimulator::wake(ParticleSystem& s) {
    if (s.listed_) return;
    s.listed_ = true;
    // Few wake at a time, and mostly the newest: placed where their order says.
    auto at = std::upper_bound(playing_.begin(), playing_.end(), s.order_,
                               [](std::uint64_t order, const ParticleSystem* p) { return order < p->order_; });
    playing_.insert(at, &s);
}

void ParticleSimulator::remove(ParticleSystem& s) {
    s.settle();
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &s), systems_.end());
    if (s.listed_) {
        playing_.erase(std::remove(playing_.begin(), playing_.end(), &s), playing_.end());
        s.listed_ = false;
    }
    s.simulator_ = nullptr;
}

}  // namespace engine
