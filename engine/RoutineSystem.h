#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/SceneSystem.h"

namespace engine {

class Scene;
class GameObject;
class Component;

// The routines of one scene, resumed in Phase::Routines (after Update,
// before the tweens). A routine belongs to the component that started it:
// - it runs at once, up to its first co_await, inside start();
// - it is never resumed in the frame in which it suspended;
// - it ends for good, its coroutine destroyed, when its component's object
//   is switched off (leaves the active hierarchy) or destroyed; switching the
//   object on again does not resume it. Disabling just the component does
//   not stop it. A routine cannot be started on an inactive object (a
//   warning is logged and a null handle returned);
// - an exception escaping a routine is logged as an error and ends it.
class RoutineSystem : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Routines;

    explicit RoutineSystem(Scene& scene);
    ~RoutineSystem() override;

    RoutineHandle start(Component& owner, Routine routine);
    void stopAll(const Component& owner);
    void stopAll(const GameObject& object);
    std::size_t runningCount() const { return running_; }

    void step() override;
    void onObjectDestroyed(GameObject& object) override;
    void onObjectDeactivated(GameObject& object) override;

private:
    friend class RoutineHandle;

    struct Record {
        std::uint32_t generation = 0;
        bool alive = false;
        bool resuming = false;
        bool stopRequested = false;
        Routine::Handle coroutine;
        const Component* owner = nullptr;
        ObjectHandle object;
    };

    Record* find(std::uint32_t index, std::uint32_t generation);
    void resume(std::uint32_t index);
    void stop(Record& r);
    void finish(Record& r);
    void compact();

    Scene* scene_;
    std::deque<Record> records_;
    std::vector<std::uint32_t> active_;  // in start order
    std::vector<std::uint32_t> free_;
    // Live routines per object slot: switching off an object with none
    // (the common case) costs no scan.
    std::vector<std::uint32_t> perObject_;
    std::size_t running_ = 0;
    bool anyFinished_ = false;  // a record died since the last compact()
};

// Starts `routine` on behalf of `owner` in the owner's scene.
RoutineHandle startRoutine(Component& owner, Routine routine);
// Stops every routine `owner` started.
void stopAllRoutines(Component& owner);

}  // namespace engine
