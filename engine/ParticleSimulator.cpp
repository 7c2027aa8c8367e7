#include "engine/ParticleSimulator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace engine {

ParticleSimulator::ParticleSimulator(Scene& scene) : scene_(&scene) {}

ParticleSimulator::~ParticleSimulator() {
    while (!onCourse_.empty()) onCourse_.back()->leaveCourse();
    for (auto* s : systems_) {
        s->simulator_ = nullptr;
        s->listed_ = false;
        s->lastCourse_ = nullptr;
    }
}

void ParticleSimulator::step() { simulate(scene_->engine().time().deltaTime()); }

void ParticleSimulator::simulate(float dt) {
    // Stepping a system calls no outside code (nothing wakes meanwhile), so
    // one pass steps them and lets the stopped ones go.
    const bool unseen = scene_->engine().backend().headless();
    if (!onCourse_.empty() && ParticleCourse::Key::bits(dt) != ParticleCourse::Key::bits(courseDt_))
        while (!onCourse_.empty()) onCourse_.back()->leaveCourse();
    ++steps_;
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
    if (s.listed_ || s.script_) return;
    if (const ParticleCourse* course = courseFor(s)) {
        if (onCourse_.empty()) courseDt_ = course->key.dt;
        s.script_ = course;
        s.courseStart_ = steps_;
        s.coursePlace_ = onCourse_.size();
        onCourse_.push_back(&s);
        return;
    }
    list(s);
}

const ParticleCourse* ParticleSimulator::courseFor(ParticleSystem& s) {
    // Only a culled system of a headless scene, switched on, played from
    // empty (so the course starts where every other one does).
    const ParticleSystem::Settings& settings = s.settings_;
    if (settings.cullingMode != ParticleCullingMode::CullMotion || !scene_->engine().backend().headless())
        return nullptr;
    if (s.count_ != 0 || !s.playing_ || !s.emitting_ || s.burstDone_ || s.time_ != 0.0f || s.rateCarry_ != 0.0f ||
        !s.isActiveAndEnabled())
        return nullptr;
    const float dt = scene_->engine().time().deltaTime();
    if (!onCourse_.empty() && ParticleCourse::Key::bits(dt) != ParticleCourse::Key::bits(courseDt_)) return nullptr;
    auto followable = [](const ParticleCourse* c) { return c->steps.empty() ? nullptr : c; };
    ParticleCourse::Key key;
    key.duration = settings.duration;
    key.rate = settings.rate;
    key.lifetime = settings.lifetime;
    key.dt = dt;
    key.burstCount = settings.burstCount;
    key.maxParticles = settings.maxParticles;
    key.loop = settings.loop;
    // Checked in full: the settings may have been written since it was found.
    if (s.lastCourse_ && s.lastCourse_->key.sameAs(key)) return followable(s.lastCourse_);
    for (const auto& c : courses_) {
        if (c->key.sameAs(key)) {
            s.lastCourse_ = c.get();
            return followable(c.get());
        }
    }
    if (courses_.size() >= kMaxCourses) return nullptr;
    // Worked out by stepping a system of the same settings that nothing
    // else sees: the very code a stepped system runs.
    auto course = std::make_unique<ParticleCourse>();
    course->key = key;
    ParticleSystem probe;
    probe.settings_ = settings;
    probe.play();
    auto& steps = course->steps;
    steps.push_back({0, true, true});
    while (probe.playing_ && steps.size() <= ParticleCourse::kMaxSteps) {
        probe.simulate(key.dt, true);
        steps.push_back({static_cast<std::uint32_t>(probe.count_), probe.playing_ && probe.emitting_, probe.playing_});
    }
    // Too long to follow, unless it is a loop's: its first steps are kept.
    if (probe.playing_ && !key.loop) steps.clear();
    course->endTime = probe.time_;
    course->endRateCarry = probe.rateCarry_;
    course->endBurstDone = probe.burstDone_;
    courses_.push_back(std::move(course));
    s.lastCourse_ = courses_.back().get();
    return followable(s.lastCourse_);
}

void ParticleSimulator::dropCourse(ParticleSystem& s) {
    ParticleSystem* last = onCourse_.back();
    onCourse_[s.coursePlace_] = last;
    last->coursePlace_ = s.coursePlace_;
    onCourse_.pop_back();
    s.script_ = nullptr;
}

void ParticleSimulator::list(ParticleSystem& s) {
    if (s.listed_) return;
    s.listed_ = true;
    // Few wake at a time, and mostly the newest: placed where their order says.
    auto at = std::upper_bound(playing_.begin(), playing_.end(), s.order_,
                               [](std::uint64_t order, const ParticleSystem* p) { return order < p->order_; });
    playing_.insert(at, &s);
}

void ParticleSimulator::remove(ParticleSystem& s) {
    if (s.script_) s.leaveCourse();
    // In creation order: found by its order, not by a walk (a scene's end
    // removes them all).
    auto at = std::lower_bound(systems_.begin(), systems_.end(), s.order_,
                               [](const ParticleSystem* p, std::uint64_t order) { return p->order_ < order; });
    if (at != systems_.end() && *at == &s) systems_.erase(at);
    if (s.listed_) {
        playing_.erase(std::remove(playing_.begin(), playing_.end(), &s), playing_.end());
        s.listed_ = false;
    }
    s.simulator_ = nullptr;
}

}  // namespace engine
