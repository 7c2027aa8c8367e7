#include "engine/RoutineSystem.h"
#include "engine/SlotTable.h"

#include <exception>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

RoutineSystem::RoutineSystem(Scene& scene) : scene_(&scene) {}

RoutineSystem::~RoutineSystem() {
    for (auto& r : records_)
        if (r.alive) finish(r);
}

RoutineHandle RoutineSystem::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    GameObject& object = owner.gameObject();
    if (!object.activeInHierarchy()) {
        scene_->engine().log().warn("routine not started: object '{}' is inactive", object.name());
        h.destroy();
        return {};
    }
    h.promise().clock = &scene_->engine().time();
    const std::uint32_t index = acquireSlot(records_, free_);
    Record& r = records_[index];
    const std::uint32_t generation = r.generation;  // kept: the table may grow before we return
    r.alive = true;
    r.coroutine = h;
    r.owner = &owner;
    r.object = object.handle();
    active_.push_back(index);
    if (r.object.index >= perObject_.size()) perObject_.resize(r.object.index + 1, 0);
    ++perObject_[r.object.index];
    ++running_;
    resume(index);  // runs up to its first co_await, as the caller expects
    return RoutineHandle(this, index, generation);
}

RoutineSystem::Record* RoutineSystem::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    return r.alive && !r.stopRequested && r.generation == generation ? &r : nullptr;
}

void RoutineSystem::resume(std::uint32_t index) {
    Record& r = records_[index];  // stable: records_ is a deque
    auto& promise = r.coroutine.promise();
    // An awaitable that does not register a wait resumes next frame.
    promise.wait = {};
    promise.suspendedFrame = promise.clock->frameCount();
    r.resuming = true;
    r.coroutine.resume();
    r.resuming = false;
    if (r.coroutine.done() || r.stopRequested) finish(r);
}

void RoutineSystem::stop(Record& r) {
    if (!r.alive) return;
    if (r.resuming) {
        // Its own code (or code it called) stopped it: end it once it suspends.
        r.stopRequested = true;
        return;
    }
    finish(r);
}

void RoutineSystem::finish(Record& r) {
    Routine::Handle h = std::exchange(r.coroutine, {});
    // Marked dead before its locals are destroyed: their destructors may
    // stop routines too.
    r.alive = false;
    anyFinished_ = true;
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    --running_;
    --perObject_[r.object.index];
    if (std::exception_ptr error = h.promise().error) {
        const GameObject* o = scene_->resolve(r.object);
        const std::string name = o ? o->name() : std::string("(destroyed)");
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            scene_->engine().log().error("routine of '{}' failed: {}", name, e.what());
        } catch (...) {
            scene_->engine().log().error("routine of '{}' failed with an unknown exception", name);
        }
    }
    h.destroy();
}

void RoutineSystem::stopAll(const Component& owner) {
    for (auto idx : active_) {
        Record& r = records_[idx];
        if (r.alive && r.owner == &owner) stop(r);
    }
}

void RoutineSystem::stopAll(const GameObject& object) {
    const ObjectHandle h = object.handle();
    if (h.index >= perObject_.size() || perObject_[h.index] == 0) return;
    // Once all of its routines are met the rest of the list holds none.
    const std::uint32_t count = perObject_[h.index];
    std::uint32_t met = 0;
    for (auto idx : active_) {
        Record& r = records_[idx];
        if (!r.alive || r.object != h) continue;
        stop(r);
        if (++met == count) return;
    }
}

void RoutineSystem::onObjectDestroyed(GameObject& object) { stopAll(object); }

void RoutineSystem::onObjectDeactivated(GameObject& object) { stopAll(object); }

void RoutineSystem::step() {
    if (active_.empty()) return;
    const Time& time = scene_->engine().time();
    const std::uint64_t frame = time.frameCount();
    // Routines started during this loop sit past `n`; they have run already.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t idx = active_[i];
        Record& r = records_[idx];
        if (!r.alive || r.resuming) continue;
        GameObject* o = scene_->resolve(r.object);
        if (!o || !o->activeInHierarchy()) {
            stop(r);
            continue;
        }
        const auto& promise = r.coroutine.promise();
        if (promise.suspendedFrame >= frame) continue;
        if (promise.wait.ready) {
            // The check runs code kept in the coroutine frame (a predicate):
            // the frame must outlive it even if that code stops the routine.
            r.resuming = true;
            const bool ready = promise.wait.ready(promise.wait.awaitable, time);
            r.resuming = false;
            if (r.stopRequested) {
                finish(r);
                continue;
            }
            if (!ready) continue;
        }
        resume(idx);
    }
    compact();
}

void RoutineSystem::compact() {
    // Only a routine that finished leaves the list.
    if (!anyFinished_) return;
    anyFinished_ = false;
    std::size_t w = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t idx = active_[i];
        if (records_[idx].alive)
            active_[w++] = idx;
        else
            free_.push_back(idx);
    }
    active_.resize(w);
}

RoutineHandle startRoutine(Component& owner, Routine routine) {
    return owner.scene().system<RoutineSystem>().start(owner, std::move(routine));
}

void stopAllRoutines(Component& owner) {
    if (auto* s = owner.scene().findSystem<RoutineSystem>()) s->stopAll(owner);
}

}  // namespace engine
