#include "engine/TweenSystem.h"
#include "engine/SlotTable.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// The clock is a sum of float steps: a tween that is due within this much
// counts as done, so a tween of n steps ends on its n-th step.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : scene_(&scene) {}

TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::make(GameObject& object, Kind kind, float seconds) {
    if (!object.activeInHierarchy()) return {};
    const ObjectHandle target = object.handle();
    Vec3 inheritedOffset;
    if (std::uint32_t running = slotOf(target, kind); running != kNone) {
        Record& old = records_[running];
        if (old.alive && old.target == target) {
            // A shake taking over from a shake takes back the old one's offset
            // too, so repeated shakes never leave the object displaced.
            if (kind == Kind::Shake) inheritedOffset = old.from;
            kill(old);
        }
    }
    const std::uint32_t index = acquireSlot(records_, free_);
    Record& r = records_[index];
    const std::uint32_t generation = r.generation;  // kept: the table may grow before we return
    r.alive = true;
    r.kind = kind;
    r.target = target;
    r.duration = seconds > 0.0f ? seconds : 0.0f;
    r.from = inheritedOffset;
    active_.push_back(index);
    slotOf(target, kind) = index;
    ++running_;
    if (kind == Kind::Shake) {
        ++shakes_;
        shakeRecords_.push_back({index, generation});
    }
    return TweenHandle(this, index, generation);
}

std::uint32_t& TweenSystem::slotOf(ObjectHandle target, Kind kind) {
    if (target.index >= byObject_.size()) {
        std::array<std::uint32_t, kKinds> none;
        none.fill(kNone);
        byObject_.resize(target.index + 1, none);
    }
    return byObject_[target.index][static_cast<std::size_t>(kind)];
}

TweenHandle TweenSystem::moveTo(GameObject& object, Vec3 target, float seconds) {
    TweenHandle h = make(object, Kind::Move, seconds);
    if (Record* r = find(h.index_, h.generation_)) r->to = target;
    return h;
}

TweenHandle TweenSystem::moveBy(GameObject& object, Vec3 offset, float seconds) {
    TweenHandle h = make(object, Kind::Move, seconds);
    if (Record* r = find(h.index_, h.generation_)) {
        r->to = offset;
        r->relative = true;
    }
    return h;
}

TweenHandle TweenSystem::scaleTo(GameObject& object, Vec3 scale, float seconds) {
    TweenHandle h = make(object, Kind::Scale, seconds);
    if (Record* r = find(h.index_, h.generation_)) r->to = scale;
    return h;
}

TweenHandle TweenSystem::scaleXYTo(GameObject& object, Vec2 scale, float seconds) {
    TweenHandle h = make(object, Kind::Scale, seconds);
    if (Record* r = find(h.index_, h.generation_)) {
        r->to = Vec3(scale, 0.0f);
        r->xyOnly = true;
    }
    return h;
}

TweenHandle TweenSystem::shakePosition(GameObject& object, Vec3 amplitude, float seconds) {
    TweenHandle h = make(object, Kind::Shake, seconds);
    if (Record* r = find(h.index_, h.generation_)) r->to = amplitude;
    return h;
}

TweenHandle TweenSystem::valueTo(GameObject& owner, Color from, Color to, float seconds,
                                 std::function<void(Color)> onUpdate) {
    TweenHandle h = make(owner, Kind::Value, seconds);
    if (Record* r = find(h.index_, h.generation_)) {
        r->colorFrom = from;
        r->colorTo = to;
        r->onColor = std::move(onUpdate);
    }
    return h;
}

TweenSystem::Record* TweenSystem::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    return r.alive && r.generation == generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenSystem*>(this)->find(index, generation);
}

void TweenSystem::kill(Record& r) {
    if (!r.alive) return;
    // The callbacks are released at the next compaction, not here: one of
    // them may be the code that is stopping this tween.
    r.alive = false;
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    --running_;
    ++endedSinceCompact_;
    if (r.kind == Kind::Shake) --shakes_;
    std::uint32_t& slot = slotOf(r.target, r.kind);
    if (slot != kNone && &records_[slot] == &r) slot = kNone;
}

void TweenSystem::stopAll(const GameObject& object) {
    const ObjectHandle target = object.handle();
    if (running_ == 0 || target.index >= byObject_.size()) return;
    for (std::uint32_t idx : byObject_[target.index]) {
        if (idx == kNone) continue;
        Record& r = records_[idx];
        if (r.alive && r.target == target) kill(r);
    }
}

bool TweenSystem::isTweening(const GameObject& object) const {
    const ObjectHandle target = object.handle();
    if (running_ == 0 || target.index >= byObject_.size()) return false;
    for (std::uint32_t idx : byObject_[target.index]) {
        if (idx == kNone) continue;
        const Record& r = records_[idx];
        if (r.alive && r.target == target) return true;
    }
    return false;
}

void TweenSystem::onObjectDestroyed(GameObject& object) { stopAll(object); }

void TweenSystem::onObjectDeactivated(GameObject& object) { stopAll(object); }

void TweenSystem::begin(Record& r, GameObject& o) {
    r.started = true;
    switch (r.kind) {
        case Kind::Move:
            r.from = positionIn(o, r.space);
            if (r.relative) r.to = r.from + r.to;
            break;
        case Kind::Scale:
            r.from = o.localScale();
            if (r.xyOnly) r.to.z = r.from.z;
            break;
        case Kind::Shake:  // `from` is the offset in place, taken back each step
        case Kind::Value:
            break;
    }
}

void TweenSystem::apply(Record& r, GameObject& o, float t) {
    const bool end = t >= 1.0f;
    const float e = applyEase(r.ease, t);
    switch (r.kind) {
        case Kind::Move:
            setPositionIn(o, r.space, end ? r.to : lerp(r.from, r.to, e));
            break;
        case Kind::Scale:
            o.setLocalScale(end ? r.to : lerp(r.from, r.to, e));
            break;
        case Kind::Shake: {
            Vec3 offset;
            if (!end) {
                Random& random = scene_->engine().random();
                const float left = 1.0f - t;
                offset.x = r.to.x * left * random.range(-1.0f, 1.0f);
                offset.y = r.to.y * left * random.range(-1.0f, 1.0f);
                offset.z = r.to.z * left * random.range(-1.0f, 1.0f);
            }
            r.pending = offset;
            break;
        }
        case Kind::Value:
            if (r.onColor) r.onColor(end ? r.colorTo : lerp(r.colorFrom, r.colorTo, e));
            break;
    }
}

void TweenSystem::step() {
    if (active_.empty()) return;
    const double dt = scene_->engine().time().deltaTime();
    // Tweens made by callbacks during this loop sit past `n`: next frame.
    const std::size_t n = active_.size();
    const bool shaking = shakes_ > 0;
    const std::size_t shakesBefore = shakeRecords_.size();
    if (shaking) takeBackShakes(shakesBefore);
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = records_[active_[i]];
        if (!r.alive) continue;
        GameObject* o = scene_->resolve(r.target);
        if (!o || !o->activeInHierarchy()) {
            kill(r);
            continue;
        }
        r.elapsed += dt;
        if (r.elapsed + kTimeEpsilon < r.delay) continue;
        if (!r.started) begin(r, *o);
        double run = r.elapsed - r.delay;
        if (run < kTimeEpsilon) run = 0.0;  // the delay ends on this step
        const bool end = r.duration <= 0.0f || run + kTimeEpsilon >= r.duration;
        const float t = end ? 1.0f : static_cast<float>(run / r.duration);
        const std::uint32_t generation = r.generation;
        apply(r, *o, t);
        // An update callback may have stopped or replaced this tween, or
        // switched its object off.
        if (!r.alive || r.generation != generation || !end) continue;
        std::function<void()> done = std::move(r.onComplete);
        r.onComplete = nullptr;
        const ObjectHandle target = r.target;
        kill(r);
        GameObject* still = scene_->resolve(target);
        if (done && still && still->activeInHierarchy()) done();
    }
    if (shaking) putShakesInPlace(shakesBefore);
    // Only an ended tween leaves anything to compact: a frame in which
    // every tween ran on is left as it is.
    if (endedSinceCompact_ > 0) compact();
}

// Shake offsets come off before any tween of this step writes a position and
// the new ones go on after them all, so a move tween on a shaking object sets
// its true value and the shake adds to it, whichever was made first.
void TweenSystem::takeBackShakes(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = records_[shakeRecords_[i].index];
        if (!r.alive || r.generation != shakeRecords_[i].generation || r.from == Vec3{}) continue;
        if (GameObject* o = scene_->resolve(r.target); o && o->activeInHierarchy()) {
            setPositionIn(*o, r.space, positionIn(*o, r.space) - r.from);
            r.from = Vec3{};
        }
    }
}

void TweenSystem::putShakesInPlace(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = records_[shakeRecords_[i].index];
        if (!r.alive || r.generation != shakeRecords_[i].generation || r.pending == Vec3{}) continue;
        if (GameObject* o = scene_->resolve(r.target); o && o->activeInHierarchy()) {
            setPositionIn(*o, r.space, positionIn(*o, r.space) + r.pending);
            r.from = r.pending;
        }
        r.pending = Vec3{};
    }
}

void TweenSystem::compact() {
    endedSinceCompact_ = 0;
    std::size_t w = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t idx = active_[i];
        Record& r = records_[idx];
        if (r.alive) {
            active_[w++] = idx;
        } else {
            r.onColor = nullptr;
            r.onComplete = nullptr;
            free_.push_back(idx);
        }
    }
    active_.resize(w);
    std::erase_if(shakeRecords_, [this](const ShakeRef& s) {
        const Record& r = records_[s.index];
        return !r.alive || r.generation != s.generation;
    });
}

}  // namespace engine
