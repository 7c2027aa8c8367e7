#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ParticleCourse.h"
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
    // `s` has started playing: it is stepped from now on, or follows its
    // course (see ParticleCourse) when it can.
    void wake(ParticleSystem& s);
    // simulate() calls so far.
    std::uint64_t steps() const { return steps_; }

private:
    friend class ParticleSystem;
    // Stepped from now on.
    void list(ParticleSystem& s);
    // The course of `s` played from now, if it may follow one (null if not).
    // Notes it as the system's last course (see ParticleSystem::lastCourse_).
    const ParticleCourse* courseFor(ParticleSystem& s);
    void dropCourse(ParticleSystem& s);

    Scene* scene_;
    std::vector<ParticleSystem*> systems_;  // creation order
    // The playing systems, in creation order. One that is not playing has no
    // particles and emits none, so stepping it would do nothing: a step
    // visits only these. A system joins when play() starts it (wake) and
    // leaves in the first step that finds it stopped, or when removed.
    std::vector<ParticleSystem*> playing_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t steps_ = 0;
    // Systems following a course instead of being stepped (any order: their
    // steps touch nothing but themselves), all of step length courseDt_. A
    // step of another length takes them all off their courses first.
    std::vector<ParticleSystem*> onCourse_;
    float courseDt_ = 0.0f;
    // The courses worked out so far (each made once, kept with the scene).
    std::vector<std::unique_ptr<ParticleCourse>> courses_;
    static constexpr std::size_t kMaxCourses = 64;
};

}  // namespace engine
