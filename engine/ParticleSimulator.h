#pragma once

#include <cstdint>
#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class ParticleSystem;

// Steps every particle system of the scene once per frame, after the
// animators, in the order the systems were made.
class ParticleSimulator final : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Animation;

    explicit ParticleSimulator(Scene& scene);
    ~ParticleSimulator() override;
    void step() override;
    void simulate(float dt);

    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    void add(ParticleSystem& s);
    void remove(ParticleSystem& s);
    // `s` has started playing: it is stepped from now on.
    void wake(ParticleSystem& s);
    // simulate() calls so far.
    std::uint64_t steps() const { return steps_; }

private:
    Scene* scene_;
    std::vector<ParticleSystem*> systems_;  // creation order
    // The playing systems, in creation order. One that is not playing has no
    // particles and emits none, so stepping it would do nothing: a step
    // visits only these. A system joins when play() starts it (wake) and
    // leaves in the first step that finds it stopped, or when removed.
    std::vector<ParticleSystem*> playing_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t steps_ = 0;
};

}  // namespace engine
