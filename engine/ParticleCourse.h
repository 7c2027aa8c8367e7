#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

// The course of a particle system with its motion culled in a headless
// scene, played from empty. Such a system draws no random numbers and reads
// nothing outside itself, so what it shows after each step (its count and
// flags) follows from the settings that time its emission and the step
// length alone, the same for every system that shares them. Worked out once
// by stepping a system nothing else sees (ParticleSimulator).
struct ParticleCourse {
    // What the course depends on, compared bit for bit.
    struct Key {
        float duration = 0.0f;
        float rate = 0.0f;
        float lifetime = 0.0f;
        float dt = 0.0f;
        int burstCount = 0;
        int maxParticles = 0;
        bool loop = false;

        bool sameAs(const Key& k) const {
            return bits(duration) == bits(k.duration) && bits(rate) == bits(k.rate) &&
                   bits(lifetime) == bits(k.lifetime) && bits(dt) == bits(k.dt) && burstCount == k.burstCount &&
                   maxParticles == k.maxParticles && loop == k.loop;
        }
        static std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }
    };
    struct Step {
        std::uint32_t count = 0;
        bool emitting = false;
        bool playing = false;
    };
    // The longest course worked out; a longer one is not followed, except
    // a looping system's (which never ends: see steps).
    static constexpr std::size_t kMaxSteps = 1024;

    Key key;
    // steps[k]: after k steps (steps[0]: at play()); the last one is the
    // first not playing. Empty: the course is longer than kMaxSteps. A
    // looping system's plays on for ever, emitting: only its first
    // kMaxSteps + 1 are kept, and its count later on is worked out by
    // leaving the course.
    std::vector<Step> steps;
    // The state after `taken` steps; null for a loop past its kept steps.
    const Step* at(std::uint64_t taken) const {
        if (taken < steps.size()) return &steps[static_cast<std::size_t>(taken)];
        return key.loop ? nullptr : &steps.back();
    }
    // The emission clock after the last step (not a loop's).
    float endTime = 0.0f;
    float endRateCarry = 0.0f;
    bool endBurstDone = false;
};

}  // namespace engine
