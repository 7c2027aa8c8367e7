#pragma once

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

private:
    Scene* scene_;
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
