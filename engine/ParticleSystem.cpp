/*
 * Emits, ages and moves the particles of one component, which a ParticleSimulator steps once per
 * frame. Particles born in the same step form a batch with one age and lifetime; particles_ holds
 * the particles of the batches that are not still, in batch order, while count_ covers both kinds.
 * Work is put off where it can be: moves are recorded and applied when someone looks, and a system
 * following a ParticleCourse is not stepped at all, its own fields staying as play() left them.
 * Code that reads or changes those fields must therefore call settle() first, or answer from the
 * course.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSimulator.h"
#include "engine/Scene.h"

namespace engine {

void ParticleSystem::awake() { scene().system<ParticleSimulator>().add(*this); }

void ParticleSystem::onDestroy() {
    // The simulator clears this pointer when it is destroyed first, so there may be nothing to
    // leave.
    if (simulator_) simulator_->remove(*this);
}

void ParticleSystem::onEnable() {
    if (settings_.playOnAwake) play();
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::play() {
    // Playing again while emitting changes nothing. After stop(false) it restarts the clock and
    // keeps the particles still fading, which also rules out a course, as those start from empty.
    if (isEmitting()) return;
    settle();
    clockPending_ = false;  // a new clock starts here
    playing_ = true;
    emitting_ = true;
    burstDone_ = false;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    // With no simulator yet, nothing is woken here; add() wakes a system that is already playing.
    if (simulator_) simulator_->wake(*this);
}

void ParticleSystem::stop(bool clearParticles) {
    // The particles are about to be thrown away, so replaying the steps that made them would be
    // wasted; only the clock is worth keeping.
    if (clearParticles && script_) {
        stopCleared();
        return;
    }
    settle();
    emitting_ = false;
    if (clearParticles) clear();
    // With particles left, playing_ stays true so that the simulator goes on ageing them;
    // simulate() clears it after the last one.
    if (count_ == 0) playing_ = false;
}

// Particles, batches and waiting moves refer to each other by position and count, so they are
// emptied together. Emission is not stopped.
void ParticleSystem::clear() {
    settle();
    particles_.clear();
    count_ = 0;
    stillBatches_ = 0;
    batches_.clear();
    moves_.clear();
}

namespace {

bool anyAlive(const GameObject& o) {
    for (const auto& c : o.components())
        // A final class: its exact type says it (cheaper than a cast).
        if (typeid(*c) == typeid(ParticleSystem) && static_cast<const ParticleSystem&>(*c).isAlive(false)) return true;
    for (auto* child : o.children())
        if (anyAlive(*child)) return true;
    return false;
}

}  // namespace

// A loop on its course emits and plays throughout (courseStep() null or not).
bool ParticleSystem::isEmitting() const {
    if (!script_) return playing_ && emitting_;
    const ParticleCourse::Step* now = courseStep();
    return !now || now->emitting;
}

bool ParticleSystem::isPlaying() const {
    if (!script_) return playing_;
    const ParticleCourse::Step* now = courseStep();
    return !now || now->playing;
}

std::size_t ParticleSystem::particleCount() const {
    if (script_) {
        if (const ParticleCourse::Step* now = courseStep()) return now->count;
        settle();  // a loop past its course's kept steps
    }
    return count_;
}

// Valid only while script_ is set. A system woken when the simulator had made 100 steps reads
// steps[3] once it has made 103. Null means a loop past its kept steps.
const ParticleCourse::Step* ParticleSystem::courseStep() const {
    return script_->at(simulator_->steps() - courseStart_);
}

void ParticleSystem::leaveCourse() {
    // dropCourse() nulls script_, but the course itself belongs to the simulator and stays valid
    // through this reference.
    const ParticleCourse& course = *script_;
    const std::uint64_t taken = simulator_->steps() - courseStart_;
    simulator_->dropCourse(*this);
    // The last entry is the first one not playing: with 41 entries, 40 or more steps mean the end.
    // The system then needs neither a replay nor a place in the simulator's list.
    if (!course.key.loop && taken >= course.steps.size() - 1) {
        // Played out: no particle left, the clock where the last step left it.
        playing_ = false;
        emitting_ = false;
        time_ = course.endTime;
        rateCarry_ = course.endRateCarry;
        burstDone_ = course.endBurstDone;
        return;
    }
    // Midway: the steps taken, as the simulator would have taken them.
    for (std::uint64_t i = 0; i < taken; ++i) simulate(course.key.dt, true);
    // Listed directly, not through wake(): with no steps taken the state is still that of a fresh
    // play(), and wake() could put it straight back on a course.
    simulator_->list(*this);
}

void ParticleSystem::stopCleared() {
    // The step count and step length must be read before dropCourse() nulls script_. replayClock()
    // uses them later, if the clock is wanted at all.
    clockSteps_ = simulator_->steps() - courseStart_;
    clockDt_ = script_->key.dt;
    clockPending_ = true;
    simulator_->dropCourse(*this);
    // Its particles and the rest of its state are still those of play().
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::replayClock() {
    // From play(), with the steps stepping would have taken (none once
    // emission is over).
    clockPending_ = false;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    burstDone_ = false;
    emitting_ = true;
    // The counts returned are ignored, since the particles they stand for were cleared.
    for (std::uint64_t i = 0; i < clockSteps_ && emitting_; ++i) advanceClock(clockDt_);
    emitting_ = false;
}

// Unlike isPlaying(), this is false for a system that has stopped emitting and has no particles,
// even before the next step clears playing_.
bool ParticleSystem::isAlive(bool withChildren) const {
    if (script_) {
        const ParticleCourse::Step* now = courseStep();
        if (!now || now->emitting || now->count > 0) return true;
    } else if ((playing_ && emitting_) || count_ > 0) {
        return true;
    }
    if (!withChildren) return false;
    for (auto* child : gameObject().children())
        if (anyAlive(*child)) return true;
    return false;
}

void ParticleSystem::simulate(float dt, bool unseen) {
    // Age and move what is there, then emit, so a new particle starts at age 0.
    // The dead leave afterwards, the survivors keeping their order. Only the
    // ages are brought up to date here; the move is recorded (see catchUp).
    const bool cull = unseen && settings_.cullingMode == ParticleCullingMode::CullMotion;
    if (count_ > 0) {
        if (!cull) {
            // Still batches have no stored particles to move, so they get them before a move is
            // recorded.
            if (stillBatches_ > 0) storeStill();
            // Applying the full list empties it, which bounds both its size and the work left for
            // a later reader.
            if (moves_.size() == kMaxMoves) catchUp();
            if (moves_.capacity() < kMaxMoves) moves_.reserve(kMaxMoves);
            // The fall is fixed with the gravity of this step, so changing the setting later does
            // not alter moves still waiting.
            moves_.push_back({dt, settings_.gravity * dt});
        }
        std::size_t dead = 0;
        for (Batch& b : batches_) {
            // With a lifetime of 1 and steps of 0.25, a batch shows ages 0, 0.25, 0.5 and 0.75,
            // and leaves on the fourth step after its birth.
            b.age += dt;
            dead += b.age >= b.lifetime ? 1 : 0;
        }
        if (dead > 0) removeDead(dead);
    }
    if (!emitting_) {
        if (count_ == 0) playing_ = false;
        return;
    }
    const int count = advanceClock(dt);
    if (count > 0) emit(count, cull);
}

int ParticleSystem::advanceClock(float dt) {
    int count = 0;
    // The burst comes in the first step of each cycle, whatever the rate.
    if (!burstDone_) {
        count += settings_.burstCount;
        burstDone_ = true;
    }
    // A zero duration would make the fmod below return NaN.
    const float duration = std::max(settings_.duration, 1e-4f);
    // Only time left in the cycle earns particles: at 0.75 of a duration of 1, a step of 0.5
    // counts 0.25. The span is negative if the duration was shortened below time_.
    const float span = std::min(dt, duration - time_);
    rateCarry_ += settings_.rate * std::max(span, 0.0f);
    // The fraction is carried over: a rate of 10 with steps of 0.25 earns 2.5, emits 2 and keeps
    // 0.5, so the next step emits 3.
    int fromRate = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(fromRate);
    count += fromRate;
    time_ += dt;
    if (time_ >= duration) {
        if (settings_.loop) {
            // Keeps the overshoot: 1.25 in a duration of 1 goes on at 0.25, and the next step
            // bursts again.
            time_ = std::fmod(time_, duration);
            burstDone_ = false;
        } else {
            emitting_ = false;
            time_ = duration;
        }
    }
    return count;
}

void ParticleSystem::emit(int count, bool cull) {
    const int room = settings_.maxParticles - static_cast<int>(count_);
    // With 95 of 100 particles alive, a request for 10 gives 5; the rest are lost, not emitted
    // later.
    count = std::min(count, room);
    if (count <= 0) return;
    Batch b;
    if (cull) {
        // A still batch is only a count: nothing goes into particles_ and no random number is
        // drawn.
        b.still = true;
        ++stillBatches_;
    } else {
        emitMoving(count);
    }
    count_ += static_cast<std::size_t>(count);
    // Each batch keeps its own lifetime, so later changes to the setting leave it alone. The
    // minimum keeps the division by it in liveParticles() valid.
    b.lifetime = std::max(settings_.lifetime, 1e-4f);
    b.count = static_cast<std::uint32_t>(count);
    b.movedTo = static_cast<std::uint32_t>(moves_.size());  // born after those steps
    batches_.push_back(b);
}

void ParticleSystem::emitMoving(int count) {
    Random& random = engine().looksRandom();
    Vec3 origin{};
    float scale = 1.0f;
    // World-space particles take the object's position and scale at birth and then ignore its
    // movement. Local ones start at the origin, and liveParticles() applies the transform of the
    // moment.
    if (settings_.worldSpace) {
        origin = gameObject().worldPosition();
        Vec3 s = gameObject().lossyScale();
        scale = std::max(std::abs(s.x), std::abs(s.y));
    }
    for (int i = 0; i < count; ++i) {
        float half = settings_.spread * 0.5f;
        // A spread of 30 around a direction of 90 gives angles from 75 to 105 degrees.
        float angle = (settings_.direction + random.range(-half, half)) * kDegToRad;
        Particle p;
        p.position = origin.xy();
        p.z = origin.z;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * (settings_.startSpeed * scale);
        p.sizeScale = scale;
        particles_.push_back(p);
    }
}

// `dead` must be the number of batches past their lifetime. Batches leave whole, and their stored
// particles must go with them or the later ones would be matched to the wrong batch.
void ParticleSystem::removeDead(std::size_t dead) {
    auto leaves = [this](const Batch& b) {
        count_ -= b.count;
        if (b.still) --stillBatches_;
    };
    // Mostly the oldest emissions are the ones ending: a run at the front,
    // which leaves in one move.
    std::size_t front = 0, frontStored = 0;
    while (front < batches_.size() && batches_[front].age >= batches_[front].lifetime) {
        if (!batches_[front].still) frontStored += batches_[front].count;
        ++front;
    }
    if (front == batches_.size()) {  // all of them: a burst played out
        clear();
        return;
    }
    // The run at the front holds all the dead. Otherwise a younger batch with a shorter lifetime
    // has ended before an older one, and the survivors are packed together below.
    if (front == dead) {
        for (std::size_t i = 0; i < front; ++i) leaves(batches_[i]);
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(frontStored));
        batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(front));
        if (count_ == 0) moves_.clear();
        return;
    }
    // Stored batches of 4 alive, 3 dead and 2 alive: the last is read at 7 and written at 4,
    // leaving 6 particles. Writing never overtakes reading, so the forward copy is sound.
    std::size_t read = 0, write = 0, kept = 0;
    for (const Batch& b : batches_) {
        const std::size_t stored = b.still ? 0 : b.count;
        if (b.age < b.lifetime) {
            if (write != read)
                std::copy(particles_.begin() + static_cast<std::ptrdiff_t>(read),
                          particles_.begin() + static_cast<std::ptrdiff_t>(read + stored),
                          particles_.begin() + static_cast<std::ptrdiff_t>(write));
            write += stored;
            batches_[kept++] = b;
        } else {
            leaves(b);
        }
        read += stored;
    }
    particles_.resize(write);
    batches_.resize(kept);
    if (count_ == 0) moves_.clear();
}

void ParticleSystem::storeStill() {
    // From the back, so each batch's particles move once.
    std::size_t stored = particles_.size(), total = stored;
    for (const Batch& b : batches_)
        if (b.still) total += b.count;
    // For batches of 2 moving, 3 still and 1 moving, the size grows from 3 to 6: the last particle
    // goes from 2 to 5, slots 2 to 4 get default particles, and the first two stay.
    particles_.resize(total);
    std::size_t write = total;
    for (auto b = batches_.rbegin(); b != batches_.rend(); ++b) {
        if (b->still) {
            write -= b->count;
            std::fill(particles_.begin() + static_cast<std::ptrdiff_t>(write),
                      particles_.begin() + static_cast<std::ptrdiff_t>(write + b->count), Particle{});
            b->still = false;
        } else {
            stored -= b->count;
            write -= b->count;
            // Source and target can overlap with the target further on, so the copy must run from
            // the end.
            std::copy_backward(particles_.begin() + static_cast<std::ptrdiff_t>(stored),
                               particles_.begin() + static_cast<std::ptrdiff_t>(stored + b->count),
                               particles_.begin() + static_cast<std::ptrdiff_t>(write + b->count));
        }
    }
    stillBatches_ = 0;
}

void ParticleSystem::catchUp() const {
    const std::size_t n = moves_.size();
    if (n == 0) return;
    const Move* const moves = moves_.data();
    Particle* p = particles_.data();
    for (Batch& b : batches_) {
        // A still batch was born after every waiting move (see storeStill).
        if (!b.still)
            for (Particle* end = p + b.count; p != end; ++p)
                for (std::size_t i = b.movedTo; i < n; ++i) {
                    // Velocity changes before position: from rest, a fall of -5 with dt 0.5 moves
                    // the particle by -2.5 in that step.
                    p->velocity += moves[i].fall;
                    p->position += p->velocity * moves[i].dt;
                }
        // The indices pointed into the list cleared below; zero makes every batch take all moves
        // recorded from now on.
        b.movedTo = 0;
    }
    moves_.clear();
}

// Appends to `out` without emptying it, oldest batch first.
void ParticleSystem::liveParticles(std::vector<ParticleView>& out) const {
    settle();
    catchUp();
    Transform2D world;
    float scale = 1.0f;
    if (!settings_.worldSpace) {
        world = gameObject().worldTransform();
        Vec3 s = gameObject().lossyScale();
        scale = std::max(std::abs(s.x), std::abs(s.y));
    }
    const Particle* p = particles_.data();
    for (const Batch& b : batches_) {
        // One value serves the whole batch: at age 0.25 of 1, sizes from 2 to 4 give 2.5.
        const float t = std::clamp(b.age / b.lifetime, 0.0f, 1.0f);
        if (b.still) {
            const Particle atRest{};
            for (std::uint32_t i = 0; i < b.count; ++i) {
                ParticleView v;
                v.position = world.apply(Vec3{atRest.position, atRest.z});
                v.size =
                    lerp(settings_.startSize, settings_.endSize, t) * (settings_.worldSpace ? atRest.sizeScale : scale);
                v.color = lerp(settings_.startColor, settings_.endColor, t);
                out.push_back(v);
            }
            // `p` stays put, since a still batch has no entries in particles_.
            continue;
        }
        for (const Particle* end = p + b.count; p != end; ++p) {
            ParticleView v;
            v.position = world.apply(Vec3{p->position, p->z});
            v.size = lerp(settings_.startSize, settings_.endSize, t) * (settings_.worldSpace ? p->sizeScale : scale);
            v.color = lerp(settings_.startColor, settings_.endColor, t);
            out.push_back(v);
        }
    }
}

}  // namespace engine
