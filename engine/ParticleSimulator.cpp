#include "engine/ParticleSimulator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace engine {

ParticleSimulator::ParticleSimulator(Scene& scene) : scene_(&scene) {}

ParticleSimulator::~ParticleSimulator() {
    for (auto* s : systems_) {
        s->simulator_ = nullptr;
        s->listed_ = false;
    }
}

void ParticleSimulator::step() { simulate(scene_->engine().time().deltaTime()); }

void ParticleSimulator::simulate(float dt) {
    // Stepping a system calls no outside code (nothing wakes meanwhile), so
    // one pass steps them and lets the stopped ones go.
    const bool unseen = scene_->engine().backend().headless();
    std::size_t w = 0;
    for (auto* s : playing_) {
        if (s->isActiveAndEnabled()) s->simulate(dt, unseen);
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
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &s), systems_.end());
    if (s.listed_) {
        playing_.erase(std::remove(playing_.begin(), playing_.end(), &s), playing_.end());
        s.listed_ = false;
    }
    s.simulator_ = nullptr;
}

}  // namespace engine
