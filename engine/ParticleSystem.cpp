#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSimulator.h"
#include "engine/Scene.h"

namespace engine {

void ParticleSystem::awake() { scene().system<ParticleSimulator>().add(*this); }

void ParticleSystem::onDestroy() {
    if (simulator_) simulator_->remove(*this);
}

void ParticleSystem::onEnable() {
    if (settings_.playOnAwake) play();
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::play() {
    if (playing_ && clock_.emitting) return;
    settle();
    playing_ = true;
    clock_ = Clock{};
    clock_.emitting = true;
    if (simulator_) simulator_->wake(*this);
}

void ParticleSystem::stop(bool clearParticles) {
    settle();
    clock_.emitting = false;
    if (clearParticles) clear();
    if (count_ == 0) playing_ = false;
}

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
        if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && p->isAlive(false)) return true;
    for (auto* child : o.children())
        if (anyAlive(*child)) return true;
    return false;
}

}  // namespace

bool ParticleSystem::isAlive(bool withChildren) const {
    if (isEmitting() || count_ > 0) return true;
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
            if (stillBatches_ > 0) storeStill();
            if (moves_.size() == kMaxMoves) catchUp();
            if (moves_.capacity() < kMaxMoves) moves_.reserve(kMaxMoves);
            moves_.push_back({dt, settings_.gravity * dt});
        }
        std::size_t dead = 0;
        for (Batch& b : batches_) {
            b.age += dt;
            dead += b.age >= b.lifetime ? 1 : 0;
        }
        if (dead > 0) removeDead(dead);
    }
    if (!clock_.emitting) {
        if (count_ == 0) playing_ = false;
        return;
    }
    const int count = tick(clock_, dt);
    if (count > 0) emit(count, cull);
}

int ParticleSystem::tick(Clock& c, float dt) const {
    int count = 0;
    if (!c.burstDone) {
        count += settings_.burstCount;
        c.burstDone = true;
    }
    const float duration = std::max(settings_.duration, 1e-4f);
    const float span = std::min(dt, duration - c.time);
    c.rateCarry += settings_.rate * std::max(span, 0.0f);
    int fromRate = static_cast<int>(c.rateCarry);
    c.rateCarry -= static_cast<float>(fromRate);
    count += fromRate;
    c.time += dt;
    if (c.time >= duration) {
        if (settings_.loop) {
            c.time = std::fmod(c.time, duration);
            c.burstDone = false;
        } else {
            c.emitting = false;
            c.time = duration;
        }
    }
    return count;
}

std::uint64_t ParticleSystem::quietSteps(float dt, std::uint64_t limit) const {
    // Ages only grow: the batch that dies first ends the quiet spell.
    std::uint64_t quiet = limit;
    for (const Batch& b : batches_) {
        float age = b.age;
        for (std::uint64_t k = 0; k < quiet; ++k) {
            age += dt;
            if (age >= b.lifetime) {
                quiet = k;
                break;
            }
        }
    }
    if (!clock_.emitting) return count_ == 0 ? 0 : quiet;  // with none left the next step stops it
    // A step whose particles find no room emits none, as in emit().
    const bool room = settings_.maxParticles > static_cast<int>(count_);
    Clock c = clock_;
    for (std::uint64_t k = 0; k < quiet; ++k) {
        const int due = tick(c, dt);
        if ((due > 0 && room) || !c.emitting) return k;
    }
    return quiet;
}

void ParticleSystem::stepQuietly(std::uint64_t n, float dt) const {
    // The arithmetic of simulate(), in the same order for each value.
    if (count_ > 0)
        for (Batch& b : batches_)
            for (std::uint64_t i = 0; i < n; ++i) b.age += dt;
    if (clock_.emitting)
        for (std::uint64_t i = 0; i < n; ++i) tick(clock_, dt);
}

void ParticleSystem::fallAsleep(std::uint64_t step, float dt) {
    const std::uint64_t quiet = quietSteps(dt, kMaxSleep);
    if (quiet == 0) return;
    asleepSince_ = step;
    wakeAt_ = step + quiet + 1;
    sleepDt_ = dt;
}

void ParticleSystem::wakeAt(std::uint64_t upTo) const {
    stepQuietly(upTo - asleepSince_, sleepDt_);
    wakeAt_ = 0;
}

void ParticleSystem::settle() const {
    if (wakeAt_ != 0) wakeAt(simulator_->steps());
}

void ParticleSystem::emit(int count, bool cull) {
    const int room = settings_.maxParticles - static_cast<int>(count_);
    count = std::min(count, room);
    if (count <= 0) return;
    Batch b;
    if (cull) {
        b.still = true;
        ++stillBatches_;
    } else {
        emitMoving(count);
    }
    count_ += static_cast<std::size_t>(count);
    b.lifetime = std::max(settings_.lifetime, 1e-4f);
    b.count = static_cast<std::uint32_t>(count);
    b.movedTo = static_cast<std::uint32_t>(moves_.size());  // born after those steps
    batches_.push_back(b);
}

void ParticleSystem::emitMoving(int count) {
    Random& random = engine().looksRandom();
    Vec3 origin{};
    float scale = 1.0f;
    if (settings_.worldSpace) {
        origin = gameObject().worldPosition();
        Vec3 s = gameObject().lossyScale();
        scale = std::max(std::abs(s.x), std::abs(s.y));
    }
    for (int i = 0; i < count; ++i) {
        float half = settings_.spread * 0.5f;
        float angle = (settings_.direction + random.range(-half, half)) * kDegToRad;
        Particle p;
        p.position = origin.xy();
        p.z = origin.z;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * (settings_.startSpeed * scale);
        p.sizeScale = scale;
        particles_.push_back(p);
    }
}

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
    if (front == dead) {
        for (std::size_t i = 0; i < front; ++i) leaves(batches_[i]);
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(frontStored));
        batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(front));
        if (count_ == 0) moves_.clear();
        return;
    }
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
                    p->velocity += moves[i].fall;
                    p->position += p->velocity * moves[i].dt;
                }
        b.movedTo = 0;
    }
    moves_.clear();
}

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
        const float t = std::clamp(b.age / b.lifetime, 0.0f, 1.0f);
        if (b.still) {
            const Particle atRest{};
            for (std::uint32_t i = 0; i < b.count; ++i) {
                ParticleView v;
                v.position = world.apply(Vec3{atRest.position, atRest.z});
                v.size = lerp(settings_.startSize, settings_.endSize, t) * (settings_.worldSpace ? atRest.sizeScale : scale);
                v.color = lerp(settings_.startColor, settings_.endColor, t);
                out.push_back(v);
            }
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
