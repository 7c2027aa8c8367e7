/*
 * Keeps the tree of game objects consistent: links, activity and world transforms. Transforms are
 * lazy: a local change marks the subtree through invalidateWorld(), and refreshWorld() recomputes
 * on demand, from the parent down. The two share counters in the parent that let marking stop
 * early, so they must change together. Activity is eager: setActive() and setParent() push it down
 * through refreshActive(), which tells the scene of each object that flips.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/Scene.h"
#include "engine/TagIds.h"

namespace engine {

// Inverts the 2x2 part, then sends the negated translation through it; z is handled apart. With a
// = d = 2, b = c = 0 and tx = 6, det is 4, r.a is 0.5 and r.tx is -3, so x = 8 goes back to 1.
Transform2D Transform2D::inverse() const {
    Transform2D r;
    float det = a * d - b * c;
    // A scale of 0 on an axis has no inverse; this only avoids dividing by zero, and the result is
    // then very large.
    if (det == 0.0f) det = 1e-12f;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz != 0.0f ? 1.0f / sz : 1.0f;
    r.tz = -tz * r.sz;
    return r;
}

GameObject::GameObject(Scene& scene, std::string name, ObjectHandle handle, std::uint64_t creationIndex)
    : scene_(&scene), name_(std::move(name)), handle_(handle), creationIndex_(creationIndex) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    assert(!destroyed_ && "adding a component to a destroyed object");
    c->object_ = this;
    // A pointer to the flag, not a copy, so the component follows the object's activity without
    // being told.
    c->objectActive_ = &activeInHierarchy_;
    contactIgnores_ = 0;  // the newcomer may listen to anything
    Component::contactListenersChanged(*this);
    for (Lookup& l : lookups_) l = {};  // and may be the first of a kind asked for
    ++answersRevision_;                 // and may answer events
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Comes last, when the component is linked and owned, so the scene meets it in its final
    // place.
    scene_->componentAttached(ref);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Keeps the former tag for the scene, which is told once the tag and its id agree on the new
    // value.
    std::string old = std::exchange(tag_, std::move(tag));
    tagId_ = TagIds::of(scene_->engine()).idOf(tag_);
    scene_->retagged(*this, old);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Under an inactive parent only activeSelf_ changes: the effective state stays off, and the
    // scene hears nothing until the parent comes on.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !destroyed_;
    if (now == activeInHierarchy_) {
        // Children may still differ only if our state changed; nothing to do.
        return;
    }
    // Set before the scene is told, so components already read the new state through
    // objectActive_. A child whose own activeSelf_ is off does not change and ends the walk there.
    activeInHierarchy_ = now;
    if (now) {
        scene_->objectActivated(*this);
        for (auto* ch : children_) ch->refreshActive(true);
    } else {
        // Children first switch off, as a subtree leaving the scene.
        for (auto* ch : children_) ch->refreshActive(false);
        scene_->objectDeactivated(*this);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_) assert(p != this && "parenting an object under its own descendant");
    // Read while the old parent is still linked. Only the position is kept; local rotation and
    // scale now apply under the new parent.
    Vec3 world = keepWorld ? worldPosition() : Vec3{};
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    // Marked while the old parent still counts it among its cached children.
    if (stale_ != Stale::All) invalidateWorld(Stale::All);
    // Being Stale::All, the object belongs in neither counter of the new parent; refreshWorld()
    // adds it when it is next computed.
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Needs the new link in place, as it converts through the new parent's transform.
    if (keepWorld) setWorldPosition(world);
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b" means "a/b" from this object, not from the root, and
        // an empty path gives the object itself. A ".." above the root gives nullptr.
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        if (part == "..") {
            next = cur->parent_;
        } else {
            for (auto* ch : cur->children_) {
                // The first match in child order wins, inactive children included.
                if (!ch->destroyed_ && ch->name_ == part) {
                    next = ch;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::setLocalRotation(float degrees) {
    if (sameBits(degrees, rotation_)) return;
    rotation_ = degrees;
    ++localWrites_;
    if (stale_ != Stale::All) invalidateWorld(Stale::All);
    // Worked out once per change, so localTransform() needs no trigonometry.
    const float rad = rotation_ * kDegToRad;
    cos_ = std::cos(rad);
    sin_ = std::sin(rad);
}

// Scales first, then rotates, then moves. At 90 degrees with scale (2, 3), a and d are about 0, b
// is 2 and c is -3: point (1, 0) lands at (0, 2) plus the position.
Transform2D GameObject::localTransform() const {
    Transform2D t;
    const float cs = cos_, sn = sin_;
    t.a = cs * localScale_.x;
    t.b = sn * localScale_.x;
    t.c = -sn * localScale_.y;
    t.d = cs * localScale_.y;
    t.tx = localPosition_.x;
    t.ty = localPosition_.y;
    t.tz = localPosition_.z;
    t.sz = localScale_.z;
    return t;
}

// In the parent, cleanChildren_ counts children at Stale::None and keptChildren_ those not at
// Stale::All. `stale` must be worse than the present state, which callers check first; otherwise
// the counts drift or a full recompute is lost. Children already that stale are skipped, since
// their subtrees were marked with them.
void GameObject::invalidateWorld(Stale stale) {
    if (parent_) {
        if (stale_ == Stale::None) --parent_->cleanChildren_;
        if (stale == Stale::All && stale_ != Stale::All) --parent_->keptChildren_;
    }
    stale_ = stale;
    // Only children cached beyond `stale` need marking, and marking one
    // takes it off the count: the walk ends when none is left.
    if (stale == Stale::Translation) {
        for (GameObject* ch : children_) {
            if (cleanChildren_ == 0) return;
            if (ch->stale_ == Stale::None) ch->invalidateWorld(stale);
        }
    } else {
        for (GameObject* ch : children_) {
            if (keptChildren_ == 0) return;
            if (ch->stale_ != Stale::All) ch->invalidateWorld(stale);
        }
    }
}

// Call it only when stale_ is not None, or the object would be counted twice in its parent.
void GameObject::refreshWorld() const {
    if (stale_ == Stale::Translation) {
        // Only positions moved since world_ was made: its linear part and
        // lossy_ hold, and the translation is the one then() works out.
        const Vec3 p = localPosition_;
        if (parent_) {
            const Transform2D w = parent_->worldTransform();
            world_.tx = w.a * p.x + w.c * p.y + w.tx;
            world_.ty = w.b * p.x + w.d * p.y + w.ty;
            world_.tz = w.sz * p.z + w.tz;
        } else {
            world_.tx = p.x;
            world_.ty = p.y;
            world_.tz = p.z;
        }
    } else {
        world_ = parent_ ? parent_->worldTransform().then(localTransform()) : localTransform();
        lossyStale_ = true;
        // Rises only when rotation or scale may have changed, while worldVersion_ rises on moves
        // too, so the pair tells the two apart.
        ++linearVersion_;
    }
    if (parent_) {
        ++parent_->cleanChildren_;
        // An object that had only moved was never taken off this count.
        if (stale_ == Stale::All) ++parent_->keptChildren_;
    }
    stale_ = Stale::None;
    ++worldVersion_;
}

void GameObject::setWorldPosition(Vec3 p) {
    // With a parent at x = 10 and scale 2, world x = 16 becomes local x = 3.
    setLocalPosition(parent_ ? parent_->worldTransform().inverse().apply(p) : p);
}

// A plain sum of degrees, not wrapped: 270 under 180 gives 450.
float GameObject::worldRotation() const {
    float r = rotation_;
    for (const GameObject* p = parent_; p; p = p->parent_) r += p->rotation_;
    return r;
}

Vec3 GameObject::lossyScale() const {
    // Moves leave it as it is (Stale::Translation).
    if (stale_ == Stale::All) refreshWorld();
    // A full refresh raises lossyStale_, so the product is made again only after one. It
    // multiplies per axis and ignores rotation: 3 under 2 gives 6.
    if (!lossyStale_) return lossy_;
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    lossy_ = s;
    lossyStale_ = false;
    return s;
}

void GameObject::refreshContactIgnores() {
    std::uint8_t all = 0xff;
    // A bit survives only if each component ignores that contact: 0b011 and 0b001 leave 0b001.
    for (const auto& c : components_) all &= c->ignores_;
    // Without components the starting 0xff would claim that all contacts are ignored.
    contactIgnores_ = components_.empty() ? 0 : all;
}

bool GameObject::sendEvent(std::string_view operation, const EventArgs& args, std::size_t from) {
    bool any = false;
    // Index loop: a handler may add components to this object.
    for (std::size_t i = from; i < components_.size(); ++i) {
        // The component stays put even if the vector regrows during a handler. The size is read
        // anew each round, so one added meanwhile gets the event too, and an answer does not stop
        // the rest.
        Component* c = components_[i].get();
        if (!c->destroyed_ && !c->operations_.empty() && c->receiveEvent(operation, args)) any = true;
    }
    return any;
}

}  // namespace engine
