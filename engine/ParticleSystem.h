#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ParticleCourse.h"

namespace engine {

class ParticleSimulator;

// One live particle as a renderer draws it: world position, world size
// (diameter in units) and colour.
struct ParticleView {
    Vec3 position;
    float size = 1.0f;
    Color color;
};

// Whether particles move while nothing draws the scene (a headless engine).
// With CullMotion they are born, age and die there exactly as always (the
// system's life, isAlive() and particleCount() keep their answers), but where
// they are is not worked out: those born meanwhile stay at the origin of
// their space. Only for particles that are for looks alone.
enum class ParticleCullingMode { AlwaysSimulate, CullMotion };

// A particle emitter. While playing it emits `burstCount` particles at the
// start of every cycle and `rate` particles per second; a cycle lasts
// `duration` seconds and repeats when `loop` is set, else emission stops and
// the system plays on until its last particle dies. Each particle leaves the
// emitter at `startSpeed` in direction `direction` (degrees, 0 = +x, 90 = up)
// plus a uniformly random angle within ±spread/2, lives `lifetime` seconds,
// falls with `gravity` (units/s², added to its velocity), and its size and
// colour go linearly from the start to the end values over its life.
// Particles live in the emitter's local space (they move and scale with its
// object) unless `worldSpace` is set. Simulated in engine time by the scene's
// ParticleSimulator with the engine's Random, so runs replay exactly.
// Switching the object off clears its particles and stops it; switching it
// on plays again when `playOnAwake` is set.
class ParticleSystem final : public Component {
public:
    struct Settings {
        float duration = 1.0f;
        bool loop = false;
        bool playOnAwake = true;
        int burstCount = 10;
        float rate = 0.0f;  // particles per second
        float lifetime = 1.0f;
        float startSpeed = 2.0f;
        float direction = 90.0f;  // degrees
        float spread = 360.0f;    // degrees, full cone
        Vec2 gravity;
        float startSize = 0.2f;
        float endSize = 0.2f;
        Color startColor = Color::white();
        Color endColor = Color::white();
        int maxParticles = 1000;
        bool worldSpace = false;
        ParticleCullingMode cullingMode = ParticleCullingMode::AlwaysSimulate;
    };

    // Changes are seen from the next step on. A culled system of a headless
    // scene may follow a worked-out course instead of being stepped (see
    // ParticleSimulator): take the reference again rather than keeping it
    // across frames.
    Settings& settings() {
        settleClock();
        return settings_;
    }
    const Settings& settings() const { return settings_; }

    void play();
    // Stops emitting; live particles play out. With `clear` they vanish too.
    void stop(bool clear = false);
    void clear();
    // Emitting now (playing and its cycle not over).
    bool isEmitting() const;
    // Playing: emitting or still showing particles since the last play().
    bool isPlaying() const;
    // Emitting or with live particles; with children, also any particle
    // system on the object's descendants.
    bool isAlive(bool withChildren = true) const;
    std::size_t particleCount() const;
    // Appends the live particles in world space.
    void liveParticles(std::vector<ParticleView>& out) const;

    // Seconds into the current cycle.
    float cycleTime() const {
        settleClock();
        return time_;
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class ParticleSimulator;
    struct Particle {
        Vec2 position;  // local or world, as the settings say
        float z = 0.0f;
        Vec2 velocity;
        float sizeScale = 1.0f;  // world space: the emitter's scale at emission
    };
    // The particles of one emission: born in the same step with the same
    // lifetime, they share their age and die together. Batches follow
    // emission order, each covering `count` consecutive particles.
    struct Batch {
        float age = 0.0f;
        float lifetime = 1.0f;
        std::uint32_t count = 0;
        std::uint32_t movedTo = 0;  // the steps of moves_ already applied to its particles
        // Born with their motion culled and not moved since: all of them
        // are a default Particle (at the origin of their space, at rest),
        // so they take no room in particles_.
        bool still = false;
    };
    // A step's motion, kept until a position is asked for.
    struct Move {
        float dt;
        Vec2 fall;  // gravity * dt at that step
    };
    // Motion never decides a particle's death (age does), so the steps'
    // moves wait here and are applied, in order and with the same
    // arithmetic, only when positions are read (or the list is full).
    static constexpr std::size_t kMaxMoves = 32;

    // `unseen`: nothing draws the scene (the culling mode then applies).
    void simulate(float dt, bool unseen);
    // While following a course (script_), the state reached now: the steps
    // taken since play() per the course; null for a loop past the steps
    // its course keeps (emitting and playing, its count not known there).
    const ParticleCourse::Step* courseStep() const;
    // Leaves the course: takes on the state it has reached, as stepping
    // would have made it, and is stepped from now on.
    void leaveCourse();
    // Leaves the course stopped and cleared. Nothing of its history is left
    // then but the emission clock, which only cycleTime() shows until play()
    // starts a new one: it is worked out when asked (clockPending_).
    void stopCleared();
    // Works out the clock stopCleared() left pending.
    void replayClock();
    // Brings the state up to date before anything but the count and the
    // flags is read or changed.
    void settle() const {
        if (script_) const_cast<ParticleSystem*>(this)->leaveCourse();  // never made const
    }
    // Likewise before the clock or the settings (which the clock's replay
    // reads) are read or changed.
    void settleClock() const {
        settle();
        if (clockPending_) const_cast<ParticleSystem*>(this)->replayClock();
    }
    // One step of the emission clock while emitting: the particles due now.
    int advanceClock(float dt);
    void emit(int count, bool cull);
    // Particles that leave the emitter at its speed and spread.
    void emitMoving(int count);
    // Drops the `dead` batches that have outlived their lifetime, keeping the order.
    void removeDead(std::size_t dead);
    // Applies the waiting moves to every particle.
    void catchUp() const;
    // Gives the still batches' particles their room in particles_: motion
    // is about to apply to them.
    void storeStill();

    Settings settings_;
    // The particles of the batches that are not still, in batch order.
    mutable std::vector<Particle> particles_;
    std::size_t count_ = 0;  // live particles, still ones included
    std::size_t stillBatches_ = 0;
    mutable std::vector<Batch> batches_;
    mutable std::vector<Move> moves_;
    ParticleSimulator* simulator_ = nullptr;
    std::uint64_t order_ = 0;  // creation order in the simulator
    bool listed_ = false;      // in the simulator's list of playing systems
    // The course it follows instead of being stepped (null: stepped), from
    // the simulator's step courseStart_; its place in the simulator's list
    // of those.
    const ParticleCourse* script_ = nullptr;
    std::uint64_t courseStart_ = 0;
    std::size_t coursePlace_ = 0;
    // The course last found for its settings (whether followable or not),
    // so playing again needs no search. Its key (settings and step length)
    // is checked at each use: the settings may have been written since, even
    // through a reference settings() gave earlier. Courses live as long as
    // the simulator.
    const ParticleCourse* lastCourse_ = nullptr;
    // Stopped and cleared off a course after clockSteps_ steps of clockDt_
    // from play(), the clock not worked out yet (see stopCleared). play()
    // and a clock replay end it.
    bool clockPending_ = false;
    float clockDt_ = 0.0f;
    std::uint64_t clockSteps_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDone_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
