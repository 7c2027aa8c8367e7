#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/InputEvent.h"
#include "engine/SceneSystem.h"

namespace engine {

class Engine;

// Owns the objects of one screen. Objects are kept in creation order; they are
// destroyed only at the end of a frame (or with the scene), so the object and
// component lists never change shape while they are walked.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Marks the object and its descendants destroyed; they are freed at the
    // end of the frame. Handles to them resolve to nullptr from now on.
    void destroy(GameObject& object);
    GameObject* resolve(ObjectHandle handle) const {
        if (handle.isNull() || handle.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.index];
        if (s.generation != handle.generation || !s.object || s.object->destroyed_) return nullptr;
        return s.object;
    }

    // First active object with that name / every active object with that tag,
    // in creation order.
    GameObject* findByName(std::string_view name) const;
    GameObject* findByTag(std::string_view tag) const;
    std::vector<GameObject*> findAllByTag(std::string_view tag) const;
    void findAllByTag(std::string_view tag, std::vector<GameObject*>& out) const;  // appends

    std::size_t objectCount() const { return order_.size(); }
    const std::vector<GameObject*>& objects() const { return order_; }

    // Scene systems, made on first use and stepped in their phase.
    template <class T>
    T& system() {
        if (T* found = findSystem<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back({&typeid(T), std::move(owned)});
        byPhase_[static_cast<std::size_t>(T::kPhase)].push_back(&ref);
        // Whether the type overrides onObjectDeactivated is known here, so
        // a deactivation asks only those that do.
        if constexpr (!std::is_same_v<decltype(&T::onObjectDeactivated), void (SceneSystem::*)(GameObject&)>)
            hearDeactivations_.push_back(&ref);
        return ref;
    }
    template <class T>
    T* findSystem() const {
        // By the type_info's address first: comparing type_infos that differ
        // compares their names. The second pass finds a type whose type_info
        // has a second copy.
        const std::type_info& type = typeid(T);
        for (auto& s : systems_)
            if (s.type == &type) return static_cast<T*>(s.system.get());
        for (auto& s : systems_)
            if (*s.type == type) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Input received this frame (filled by the engine before the input phase).
    const std::vector<InputEvent>& inputEvents() const { return input_; }

    // True while the scene is being destroyed: systems skip callbacks between
    // objects that are all going at once (trigger ends, for one).
    bool tearingDown() const { return tearingDown_; }

    // A paused scene's game stands still: the engine clock does not advance
    // and a frame runs only input, starts, destroys and drawing, so pointer
    // handlers (a pause panel's buttons) still act while physics, updates,
    // routines, tweens and animators (particles too) wait where they are.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // While set, a request to close the window calls this instead of
    // quitting: a screen that asks first, and quits through Engine::quit.
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    const std::function<void()>& quitHandler() const { return quitHandler_; }

    // While suspended, new components are awoken and enabled only on resume
    // (templates read their fields first).
    void suspendLifecycle();
    void resumeLifecycle();

    // Frame steps, called by Engine::runFrame in order.
    void setInput(std::vector<InputEvent> events) { input_ = std::move(events); }
    void runPhase(Phase phase);
    void startPending();
    void updateComponents();
    void flushDestroyed();
    void notifyPause(bool paused);

private:
    friend class GameObject;
    friend class Component;

    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 0;
    };
    struct SystemEntry {
        const std::type_info* type;
        std::unique_ptr<SceneSystem> system;
    };

    void componentAttached(Component& c);
    // `o` changed its tag from `old`: the lists by tag follow.
    void retagged(GameObject& o, std::string_view old);
    void untag(GameObject& o, std::string_view tag);
    // The tagged objects of `tag`, or null for none (and for "Untagged").
    const std::vector<GameObject*>* taggedWith(std::string_view tag) const;
    // `c` may have become able to start or update (enabled, its object
    // switched on, or started): the lists of pending and running components
    // take it in.
    void mayRun(Component& c);
    void mergeJoining();
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void markDestroyed(GameObject& o);
    void releaseObject(GameObject& o);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // parallel to order_
    std::vector<GameObject*> order_;                  // creation order
    std::vector<Slot> slots_;
    // Objects by tag, each list in creation order, for the searches by tag.
    // Kept by setTag (the only way a tag changes) and by the end-of-frame
    // release of destroyed objects. "Untagged", the tag of nearly every
    // object, has no list: a search for it walks all objects.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t nextCreation_ = 0;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> pendingStart_;
    // Nothing can start before something is attached, enabled, switched on or
    // awoken: until then the pending ones need no second look.
    bool pendingMayStart_ = false;
    // Started components that may update, in creation order (a superset:
    // each is checked when visited; the ones switched off leave after the
    // update pass). Components joining wait in joining_ to be merged in.
    std::vector<Component*> running_;
    std::vector<Component*> joining_;
    std::vector<Component*> merged_;  // scratch of mergeJoining
    // Up to this many joiners are inserted one by one rather than merged.
    static constexpr std::size_t kInsertJoining = 8;
    std::uint64_t nextComponentOrder_ = 0;
    std::vector<Component*> startBatch_;  // startPending's working buffer
    std::vector<Component*> suspended_;
    int suspendDepth_ = 0;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<SystemEntry> systems_;  // creation order
    // The same systems by phase, each list in creation order.
    std::vector<SceneSystem*> byPhase_[kPhaseCount];
    // The systems overriding onObjectDeactivated, in creation order.
    std::vector<SceneSystem*> hearDeactivations_;
    std::vector<InputEvent> input_;
    bool tearingDown_ = false;
    bool paused_ = false;
    std::function<void()> quitHandler_;
};

}  // namespace engine
