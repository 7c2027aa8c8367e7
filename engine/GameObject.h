#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Scene;

// 2D affine transform with a separate depth: x, y are rotated and scaled, z
// only adds up (it orders drawing and hit testing).
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: [a c; b d]
    float tx = 0, ty = 0, tz = 0;
    float sz = 1;

    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz}; }
    Transform2D then(const Transform2D& k) const {  // this * child
        Transform2D r;
        r.a = a * k.a + c * k.b;
        r.b = b * k.a + d * k.b;
        r.c = a * k.c + c * k.d;
        r.d = b * k.c + d * k.d;
        r.tx = a * k.tx + c * k.ty + tx;
        r.ty = b * k.tx + d * k.ty + ty;
        r.sz = sz * k.sz;
        r.tz = sz * k.tz + tz;
        return r;
    }
    Transform2D inverse() const;
};

// A node of the scene: name, tag, own active flag, transform, parent and
// children, components. Created and destroyed only through its Scene.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // The tag every object starts with.
    static constexpr std::string_view kUntagged = "Untagged";

    Scene& scene() const { return *scene_; }
    ObjectHandle handle() const { return handle_; }
    std::uint64_t creationIndex() const { return creationIndex_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // The number of the tag in its engine's TagIds: equal numbers, equal
    // tags. Kept by setTag, the only way a tag changes.
    std::uint32_t tagId() const { return tagId_; }

    // Own flag, and the effective one (this and every ancestor active).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool isDestroyed() const { return destroyed_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with keepWorld the world position is kept, else the local one.
    void setParent(GameObject* parent, bool keepWorld = false);
    // Child by path of names separated by '/', relative to this object.
    GameObject* find(std::string_view path) const;
    GameObject* root();

    // Transform: local values relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    // Setting the value already held changes nothing (no cache is dropped).
    void setLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        ++localWrites_;
        if (stale_ == Stale::None) invalidateWorld(Stale::Translation);
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        ++localWrites_;
        if (stale_ != Stale::All) invalidateWorld(Stale::All);
    }
    float localRotation() const { return rotation_; }  // degrees about z
    void setLocalRotation(float degrees);
    // Counts the changes of the local position, scale and rotation (a setter
    // given the value held changes nothing and counts nothing): while it
    // stays the same, so do all three.
    std::uint64_t localWrites() const { return localWrites_; }

    Transform2D localTransform() const;
    Transform2D worldTransform() const {
        if (stale_ != Stale::None) refreshWorld();
        return world_;
    }
    Vec3 worldPosition() const {
        if (!parent_) return localPosition_;
        return parent_->worldTransform().apply(localPosition_);
    }
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec3 lossyScale() const;  // cached like the world transform
    // A number that changes whenever this object's world transform or lossy
    // scale may have changed (its own or an ancestor's local values, or its
    // parent). Anything derived from them can be kept while it stays the
    // same. Numbers of different objects are unrelated.
    std::uint64_t transformVersion() const {
        if (stale_ != Stale::None) refreshWorld();
        return worldVersion_;
    }
    // A number that changes whenever this object's world rotation and scale
    // (the linear part of its world transform) or lossy scale may have
    // changed: its own or an ancestor's local scale or rotation, or a parent.
    // While it stays the same, a change of transformVersion() is a move only.
    std::uint64_t linearVersion() const {
        if (stale_ != Stale::None) refreshWorld();
        return linearVersion_;
    }
    Vec3 transformPoint(Vec3 local) const { return worldTransform().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldTransform().inverse().apply(world); }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // The last few answers are kept: components are only ever added, at
        // the end, so they hold until the next one arrives (attach forgets
        // them). Types are told apart by the address of their type_info: a
        // type with two copies of it only misses the cache, never gets a
        // wrong answer.
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<T*>(l.result);
        T* found = nullptr;
        for (const auto& c : components_) {
            if (auto* t = componentAs<T>(c.get())) {
                found = t;
                break;
            }
        }
        Lookup& slot = lookups_[nextLookup_];
        nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % kLookups);
        slot.type = type;
        slot.result = found;
        return found;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    }
    // Depth first, this object first; inactive children included when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (auto* ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The contact hooks (Component::kIgnores* bits) that every component of
    // this object is known to ignore.
    std::uint8_t ignoredContacts() const { return contactIgnores_; }
    void refreshContactIgnores();

    // Sends an animation event to every component that answers it (those
    // from index `from` of components() on).
    bool sendEvent(std::string_view operation, const EventArgs& args, std::size_t from = 0);
    // Moves on whenever a component is added or a component's answers
    // change (Component::answer): what answers an event stays as it was
    // while this stays the same.
    std::uint64_t answersRevision() const { return answersRevision_; }

private:
    friend class Scene;
    friend class Component;  // moves answersRevision_
    GameObject(Scene& scene, std::string name, ObjectHandle handle, std::uint64_t creationIndex);

    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);

    // dynamic_cast, with the common case of a component of exactly type T
    // answered from its type_info's address alone. A final T has no
    // subclasses: only a component of exactly that type is one, so the
    // type_info comparison is the whole answer.
    template <class T>
    static T* componentAs(Component* c) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
            const std::type_info& type = typeid(*c);
            if (&type == &typeid(T)) return static_cast<T*>(c);
            if constexpr (std::is_final_v<T>) return type == typeid(T) ? static_cast<T*>(c) : nullptr;
        }
        return dynamic_cast<T*>(c);
    }
    static bool sameBits(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    static bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
    // How much of an object's cached world transform is out of date. A
    // change of a local position (its own or an ancestor's) moves only the
    // translation; a change of scale, rotation or parent, everything (the
    // lossy scale included).
    enum class Stale : std::uint8_t { None, Translation, All };
    // Marks this object's world transform and its descendants' out of date
    // (at least `stale`).
    void invalidateWorld(Stale stale);
    void refreshWorld() const;

    Scene* scene_;
    std::string name_;
    std::string tag_{kUntagged};
    std::uint32_t tagId_ = 0;  // TagIds::kUntagged
    ObjectHandle handle_;
    std::uint64_t creationIndex_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::one();
    float rotation_ = 0.0f;
    float cos_ = 1.0f;  // of rotation_, kept with it
    float sin_ = 0.0f;
    std::uint64_t localWrites_ = 0;
    // The world transform is cached per object. A change of the local values
    // or of the parent marks the object and its descendants stale; world_ is
    // made again on the next question, the parent's first. An object's
    // descendants are all at least as stale as it is (an object is cleaned
    // only after its parent), so marking stops at the first one already
    // that stale: a change costs a walk only over the part of the subtree
    // asked for since. Stale::Translation keeps the linear part of world_
    // and lossy_: moves change neither. worldVersion_ counts the times
    // world_ was made (in part or in full), linearVersion_ the times it was
    // made in full.
    mutable Stale stale_ = Stale::All;
    // How many children have a world transform cached in full (Stale::None)
    // and how many at least in part (not Stale::All), so that marking stops
    // once it has met them all: on most objects none is cached (nothing
    // asks a figure part that nothing draws where it is), and many children of a field
    // are parked. Kept by refreshWorld and invalidateWorld, the only places
    // a child's stale_ changes, against the child's parent at that moment
    // (setParent marks a child before it leaves). A count may be too high
    // (a destroyed child still counted), which only lengthens a walk; it is
    // never too low.
    std::uint32_t cleanChildren_ = 0;
    std::uint32_t keptChildren_ = 0;
    // lossy_ holds while the scales it was made from do (a full remake of
    // world_ drops it).
    mutable bool lossyStale_ = true;
    mutable std::uint64_t worldVersion_ = 0;
    mutable std::uint64_t linearVersion_ = 0;
    mutable Transform2D world_;
    mutable Vec3 lossy_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint8_t contactIgnores_ = 0;
    std::uint64_t answersRevision_ = 1;
    // getComponent's last questions and their answers (as a T*), reused in turn.
    struct Lookup {
        const std::type_info* type = nullptr;
        void* result = nullptr;
    };
    static constexpr std::size_t kLookups = 4;
    mutable Lookup lookups_[kLookups];
    mutable std::uint8_t nextLookup_ = 0;
};

}  // namespace engine
