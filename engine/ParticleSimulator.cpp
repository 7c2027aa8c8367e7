#include "engine/ParticleSimulator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace engine {

ParticleSimulator::ParticleSimulator(Scene& scene) : scene_(&scene) {}

ParticleSimulator::~ParticleSimulator() {
    for (auto* s : systems_) s->simulator_ = nullptr;
}

void ParticleSimulator::step() { simulate(scene_->engine().time().deltaTime()); }

void ParticleSimulator::simulate(float dt) {
    for (auto* s : systems_)
        if (s->isActiveAndEnabled()) s->simulate(dt);
}

void ParticleSimulator::add(ParticleSystem& s) {
    s.simulator_ = this;
    systems_.push_back(&s);
}

void ParticleSimulator::remove(ParticleSystem& s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &s), systems_.end());
    s.simulator_ = nullptr;
}

}  // namespace engine
