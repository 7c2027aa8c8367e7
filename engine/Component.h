#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Engine;
class Collider2D;

// Argument of an animation event: a clip may pass one int, float or text.
struct EventArgs {
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// Behaviour attached to a game object. The object owns it; it lives exactly
// as long as its object. Hooks are called by the scene in the frame order
// documented in Engine::runFrame.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    // A disabled component gets no start/update and no contact or pointer
    // callbacks; its object stays as it is.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && !destroyed_ && objectActive_ && *objectActive_; }
    bool started() const { return started_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The scene stops calling an update that was never overridden (it does
    // nothing); an override must not call this one.
    virtual void update();
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Trigger contacts: `other` is the collider of the other object. Like
    // update, a hook that was never overridden is not called again after
    // its first call; an override must not call these.
    virtual void onTriggerEnter(Collider2D& /*other*/) { ignoreContacts(kIgnoresEnter); }
    virtual void onTriggerStay(Collider2D& /*other*/) { ignoreContacts(kIgnoresStay); }
    virtual void onTriggerExit(Collider2D& /*other*/) { ignoreContacts(kIgnoresExit); }
    // The contact hooks (kIgnores* bits) known to do nothing.
    static constexpr std::uint8_t kIgnoresEnter = 1, kIgnoresStay = 2, kIgnoresExit = 4;
    std::uint8_t ignoredContacts() const { return ignores_; }

    // Application paused (window minimised, focus lost) or resumed.
    virtual void onApplicationPause(bool /*paused*/) {}

    // Animation events: a component names the operations it answers.
    using EventHandler = std::function<void(const EventArgs&)>;
    void answer(std::string operation, EventHandler handler);
    // Runs the handler for `operation` if this component answers it.
    bool receiveEvent(std::string_view operation, const EventArgs& args);
    bool answers(std::string_view operation) const;
    // The same by the index of its answer, for callers that look it up once
    // (-1: none; it stays while the object's answersRevision() does).
    int answerIndex(std::string_view operation) const;
    void receiveEvent(int answer, const EventArgs& args) {
        operations_[static_cast<std::size_t>(answer)].handler(args);
    }
    bool destroyed() const { return destroyed_; }

private:
    friend class GameObject;
    void ignoreContacts(std::uint8_t kind);
    // Who on `object` hears contacts may have changed (a component added,
    // switched on or off, or found ignoring a kind of contact): its
    // colliders work out again which component hears their stays.
    static void contactListenersChanged(const GameObject& object);
    friend class Scene;
    friend class Collider2D;

    struct Operation {
        std::string name;
        EventHandler handler;
    };

    GameObject* object_ = nullptr;
    const bool* objectActive_ = nullptr;  // the object's active-in-hierarchy flag
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  // onEnable delivered and onDisable still owed
    bool inert_ = false;           // its update is the empty default
    bool listed_ = false;          // in the scene's list of components to update
    bool collider_ = false;        // a Collider2D (found without a cast)
    // A collider of its object looked at it to learn who hears its stays:
    // switching it on or off makes them look again. One never looked at
    // (or found ignoring stays since) changes nothing they know.
    bool stayWatched_ = false;
    std::uint8_t ignores_ = 0;  // contact hooks left as the empty default
    std::uint64_t order_ = 0;   // creation order within the scene
    std::vector<Operation> operations_;
};

}  // namespace engine
