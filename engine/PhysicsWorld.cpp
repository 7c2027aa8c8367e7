#include "engine/PhysicsWorld.h"
#include "engine/SlotTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

namespace {

void setPairBit(std::array<std::uint32_t, 32>& masks, int a, int b, bool on) {
    assert(a >= 0 && a < Collider2D::kLayers && b >= 0 && b < Collider2D::kLayers);
    const auto bitA = 1u << a, bitB = 1u << b;
    if (on) {
        masks[a] |= bitB;
        masks[b] |= bitA;
    } else {
        masks[a] &= ~bitB;
        masks[b] &= ~bitA;
    }
}

enum Hook { kEnter, kStay, kExit };

constexpr std::uint8_t ignoreBit(Hook h) {
    return h == kEnter ? Component::kIgnoresEnter : h == kStay ? Component::kIgnoresStay : Component::kIgnoresExit;
}

// Sends one contact callback to the components of `self`'s object. An end
// also reaches an object that has just been switched off, so it can let go
// of the other; starts and stays only reach active, enabled components.
template <Hook H>
void notifyComponents(GameObject& self, Collider2D& other) {
    const auto& comps = self.components();
    const std::size_t n = comps.size();  // added during the callback: next time
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i].get();
        if (c->ignoredContacts() & ignoreBit(H)) continue;
        if (H == kExit) {
            if (c->enabled()) c->onTriggerExit(other);
        } else if (c->isActiveAndEnabled()) {
            if (H == kEnter)
                c->onTriggerEnter(other);
            else
                c->onTriggerStay(other);
        }
    }
}

// The common case first: most objects ignore most kinds of contact.
template <Hook H>
inline bool mayHear(const GameObject& self) {
    return !(self.ignoredContacts() & ignoreBit(H)) && !self.isDestroyed();
}
inline bool mayHearStays(const GameObject& self) { return mayHear<kStay>(self); }

template <Hook H>
inline void notify(GameObject& self, Collider2D& other) {
    if (mayHear<H>(self)) notifyComponents<H>(self, other);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    layerMasks_.fill(~0u);
    stayMasks_.fill(~0u);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    setPairBit(layerMasks_, a, b, collide);
    layersChanged_ = true;
}

void PhysicsWorld::setLayerStays(int a, int b, bool heard) {
    setPairBit(stayMasks_, a, b, heard);
    staysChanged_ = true;
}

// Components outliving the world (scene teardown clears systems first) must
// not call back into it.
PhysicsWorld::~PhysicsWorld() {
    for (auto* c : colliders_)
        if (c) c->world_ = nullptr;
    for (auto* b : bodies_)
        if (b) b->world_ = nullptr;
}

ColliderHandle PhysicsWorld::handleOf(const Collider2D& c) { return c.handle_; }

Collider2D* PhysicsWorld::resolve(ColliderHandle h) const {
    if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.collider : nullptr;
}

void PhysicsWorld::add(Collider2D& c) {
    const std::uint32_t index = acquireSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    slot.collider = &c;
    c.handle_ = {index, slot.generation};
    c.serial_ = nextSerial_++;
    c.world_ = this;
    c.swept_ = false;
    colliders_.push_back(&c);
    join(c);
}

void PhysicsWorld::join(Collider2D& c) {
    if (c.joining_ || c.swept_) return;
    c.joining_ = true;
    joining_.push_back(&c);
}

void PhysicsWorld::remove(Collider2D& c) {
    Collider2D* found = resolve(c.handle_);
    if (found != &c) return;
    Slot& slot = slots_[c.handle_.index];
    slot.collider = nullptr;
    freeSlots_.push_back(c.handle_.index);
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it != colliders_.end()) *it = nullptr;
    if (c.swept_) {
        for (Entry& e : entries_)
            if (e.collider == &c) e.collider = nullptr;
        c.swept_ = false;
    }
    if (c.joining_) {
        std::replace(joining_.begin(), joining_.end(), &c, static_cast<Collider2D*>(nullptr));
        c.joining_ = false;
    }
    holes_ = true;
    c.handle_ = {};
    c.world_ = nullptr;
}

void PhysicsWorld::add(Rigidbody2D& b) {
    b.world_ = this;
    bodies_.push_back(&b);
}

void PhysicsWorld::remove(Rigidbody2D& b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it != bodies_.end()) *it = nullptr;
    holes_ = true;
    b.world_ = nullptr;
}

void PhysicsWorld::compact() {
    if (!holes_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    holes_ = false;
}

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
    Contact key;
    key.first = std::min(a.serial_, b.serial_);
    key.second = std::max(a.serial_, b.serial_);
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key);
    return it != contacts_.end() && !(key < *it) && !it->gone;
}

void PhysicsWorld::step() { simulate(scene_->engine().time().deltaTime()); }

void PhysicsWorld::simulate(float dt) {
    assert(!dispatching_ && "physics stepped from inside a contact callback");
    compact();
    integrate(dt);
    refreshEntries();
    sortEntries();
    findStarts();
    mendContacts();
    dispatch();
}

void PhysicsWorld::integrate(float dt) {
    for (auto* b : bodies_) {
        if (!b || !b->isActiveAndEnabled()) continue;
        if (!b->isKinematic_) b->velocity_ += gravity_ * (b->gravityScale_ * dt);
        GameObject& o = b->gameObject();
        Vec3 p = o.worldPosition();
        o.setWorldPosition({p.x + b->velocity_.x * dt, p.y + b->velocity_.y * dt, p.z});
    }
}

// Whether two colliders form a pair as swept this step (or, `before`, as
// they were swept last step): layers that may touch, a trigger among them,
// on different objects, overlapping (on x first, as the sweep meets them).
bool PhysicsWorld::touches(const Collider2D& a, const Collider2D& b, bool before) {
    const Collider2D::Swept& x = before && a.retest_ ? a.before_ : a.now_;
    const Collider2D::Swept& y = before && b.retest_ ? b.before_ : b.now_;
    return (x.mask & y.layerBit) && (x.trigger || y.trigger) && x.minX <= y.maxX && y.minX <= x.maxX &&
           &a.gameObject() != &b.gameObject() && x.shape.overlaps(y.shape);
}

void PhysicsWorld::refresh(Entry& e, Collider2D& c) {
    const std::uint64_t transform = c.gameObject().transformVersion();
    const bool reshaped = transform != c.shapeOfTransform_ || c.shapeVersion_ != c.shapeOfVersion_;
    const auto layer = c.layer_;
    const bool changed = reshaped || c.pairsEnded_ || layersChanged_ || layer != c.now_.layer ||
                         c.isTrigger_ != c.now_.trigger || !c.swept_;
    c.newcomer_ = c.pairsEnded_ || !c.swept_;
    c.pairsEnded_ = false;
    c.swept_ = true;
    c.retest_ = changed;
    e.collider = &c;
    e.changed = changed;
    if (!changed) return;
    c.before_ = c.now_;
    Collider2D::Swept& now = c.now_;
    if (reshaped) {
        now.shape = c.worldShape();
        c.shapeOfTransform_ = transform;
        c.shapeOfVersion_ = c.shapeVersion_;
        const Bounds b = now.shape.bounds();
        now.minX = b.min().x;
        now.maxX = b.max().x;
    }
    now.mask = layerMasks_[layer];
    now.layerBit = 1u << layer;
    now.layer = layer;
    now.trigger = c.isTrigger_;
    e.minX = now.minX;
    e.maxX = now.maxX;
    e.trigger = now.trigger;
    ++changedCount_;
}

void PhysicsWorld::refreshEntries() {
    // Last step's entries in their order; those no longer taking part go,
    // and their pairs are looked at again (they should have ended already).
    changedCount_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Collider2D* c = entries_[i].collider;
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            c->swept_ = false;
            c->retest_ = true;
            continue;
        }
        if (kept != i) entries_[kept] = entries_[i];
        refresh(entries_[kept++], *c);
    }
    entries_.resize(kept);
    for (Collider2D* c : joining_) {
        if (!c) continue;
        c->joining_ = false;
        if (c->swept_ || !c->isActiveAndEnabled()) continue;
        refresh(entries_.emplace_back(), *c);
    }
    joining_.clear();
}
void PhysicsWorld::sortEntries() {
    // Nearly sorted from last step: an insertion sort, unless so much moved
    // (newcomers, a shuffle) that a full sort is cheaper. Ties may fall
    // either way: the sweep meets the same pairs whatever their order.
    auto before = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };
    const std::size_t n = entries_.size();
    std::size_t budget = 2 * n + 32;  // element moves still allowed
    for (std::size_t i = 1; i < n; ++i) {
        if (!before(entries_[i], entries_[i - 1])) continue;
        const Entry moving = entries_[i];
        std::size_t j = i;
        do {
            entries_[j] = entries_[j - 1];
            --j;
        } while (j > 0 && before(moving, entries_[j - 1]));
        entries_[j] = moving;
        if (i - j > budget) {
            std::sort(entries_.begin(), entries_.end(), before);
            return;
        }
        budget -= i - j;
    }
}

void PhysicsWorld::findStarts() {
    // Only pairs with a changed side can start: a pair of two unchanged
    // colliders is listed already or stays apart. A pair that touches now
    // starts unless it touched as swept last step and neither side's pairs
    // were ended since (then it is listed).
    starts_.clear();
    if (changedCount_ == 0) return;
    // Two non-triggers are never a pair, and bunched bodies overlap a lot:
    // a trigger sweeps past every later collider, a non-trigger only past
    // the later triggers. Each pair is still met once, by its earlier entry.
    triggers_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].trigger) triggers_.push_back(static_cast<std::uint32_t>(i));
    auto consider = [this](const Entry& ea, const Entry& eb) {
        if (!ea.changed && !eb.changed) return;
        Collider2D* a = ea.collider;
        Collider2D* b = eb.collider;
        if (!touches(*a, *b, false)) return;
        if (!a->newcomer_ && !b->newcomer_ && touches(*a, *b, true)) return;
        if (b->serial_ < a->serial_) std::swap(a, b);
        Contact& k = starts_.emplace_back();
        k.first = a->serial_;
        k.second = b->serial_;
        k.a = a;
        k.b = b;
        k.handleA = a->handle_;
        k.handleB = b->handle_;
        k.staysHeard = staysHeard(*a, *b);
        k.starting = true;
    };
    const std::size_t n = entries_.size(), triggerCount = triggers_.size();
    std::size_t nextTrigger = 0;  // first trigger after entry i
    for (std::size_t i = 0; i < n; ++i) {
        while (nextTrigger < triggerCount && triggers_[nextTrigger] <= i) ++nextTrigger;
        const Entry& a = entries_[i];
        if (a.trigger) {
            for (std::size_t k = i + 1; k < n && entries_[k].minX <= a.maxX; ++k) consider(a, entries_[k]);
        } else {
            for (std::size_t t = nextTrigger; t < triggerCount && entries_[triggers_[t]].minX <= a.maxX; ++t)
                consider(a, entries_[triggers_[t]]);
        }
    }
    std::sort(starts_.begin(), starts_.end());
}

bool PhysicsWorld::staysHeard(const Collider2D& a, const Collider2D& b) const {
    return layerStaysHeard(a.now_.layer, b.now_.layer);
}

bool PhysicsWorld::stillTouching(const Contact& k) const {
    return k.a->swept_ && k.b->swept_ && touches(*k.a, *k.b, false);
}

void PhysicsWorld::mendContacts() {
    // Ended pairs leave the list (gone ones silently: their ends went out
    // already), keeping its order; then this step's starts are merged in.
    ends_.clear();
    std::size_t kept = 0;
    const std::size_t count = contacts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Contact& k = contacts_[i];
        if (k.gone) continue;
        if (k.a->retest_ || k.b->retest_) {
            if (!stillTouching(k)) {
                --k.a->touching_;
                --k.b->touching_;
                ends_.push_back(k);
                continue;
            }
            k.staysHeard = staysHeard(*k.a, *k.b);
        } else if (staysChanged_) {
            k.staysHeard = staysHeard(*k.a, *k.b);
        }
        if (kept != i) contacts_[kept] = k;
        ++kept;
    }
    std::size_t from = kept, add = starts_.size(), to = kept + add;
    contacts_.resize(to);
    while (add > 0) {
        if (from > 0 && starts_[add - 1] < contacts_[from - 1]) {
            contacts_[--to] = contacts_[--from];
        } else {
            Contact& k = starts_[--add];
            ++k.a->touching_;
            ++k.b->touching_;
            contacts_[--to] = k;
        }
    }
    gone_ = 0;
    layersChanged_ = false;
    staysChanged_ = false;
}

void PhysicsWorld::dispatch() {
    // Ends and the listed pairs, in pair order.
    dispatching_ = true;
    std::size_t i = 0;
    const std::size_t count = contacts_.size();
    for (nextEnd_ = 0;;) {
        if (nextEnd_ < ends_.size() && (i == count || ends_[nextEnd_] < contacts_[i])) {
            Contact& end = ends_[nextEnd_++];
            if (end.gone) continue;  // sent already by endContacts
            end.gone = true;
            deliverEnd(end);
            continue;
        }
        if (i == count) break;
        Contact& k = contacts_[i++];
        if (k.gone) continue;
        if (k.starting) {
            k.starting = false;
            deliverStart(true, k);
        } else if (k.staysHeard) {
            deliverStart(false, k);
        }
    }
    dispatching_ = false;
    ends_.clear();
}

void PhysicsWorld::endContacts(Collider2D& c) {
    if (c.serial_ == 0) return;
    c.pairsEnded_ = true;
    const bool quiet = scene_->tearingDown();
    // Ends that this step has still to deliver go out now, while `c` exists.
    if (dispatching_) {
        for (std::size_t k = nextEnd_; k < ends_.size(); ++k) {
            Contact& old = ends_[k];
            if (old.gone || (old.first != c.serial_ && old.second != c.serial_)) continue;
            old.gone = true;
            if (!quiet) deliverEnd(old);
        }
    }
    // All of its pairs leave the list in one pass, then their ends go out in
    // pair order; a callback may end further contacts, which are gone already.
    if (c.touching_ == 0) return;
    // The scratch list is shared with nested calls: each uses its own tail.
    const std::size_t base = ended_.size();
    for (Contact& k : contacts_) {
        if (k.gone || (k.first != c.serial_ && k.second != c.serial_)) continue;
        ended_.push_back(k);
        k.gone = true;
        ++gone_;
        --k.a->touching_;
        --k.b->touching_;
        if (c.touching_ == 0) break;
    }
    const std::size_t end = ended_.size();
    for (std::size_t k = base; k < end && !quiet; ++k) {
        Contact contact = ended_[k];  // a nested call may grow the list
        deliverEnd(contact);
    }
    ended_.resize(base);
}

void PhysicsWorld::deliverStart(bool starting, Contact& k) {
    // Each side is told only while the pair still touches: a callback of the
    // first side may have switched the pair off (its ends went out then). A
    // pair not gone has both colliders in the world, active and enabled: a
    // collider switched off ends its contacts at once.
    if (k.gone) return;
    assert(k.a->isActiveAndEnabled() && k.b->isActiveAndEnabled());
    k.announcedFirst = true;
    if (starting)
        notify<kEnter>(k.a->gameObject(), *k.b);
    else if (mayHearStays(k.a->gameObject()))
        tellStay(*k.a, *k.b);
    if (k.gone) return;
    k.announcedSecond = true;
    if (starting)
        notify<kEnter>(k.b->gameObject(), *k.a);
    else if (mayHearStays(k.b->gameObject()))
        tellStay(*k.b, *k.a);
}

// notify<kStay> for the hot path, calling on only the components that may
// listen (stays come every step, and most components never listen).
void PhysicsWorld::tellStay(Collider2D& self, Collider2D& other) {
    GameObject& o = self.gameObject();
    const auto& comps = o.components();
    const std::size_t n = comps.size();  // added during the callback: next time
    if (n > 32) {
        notifyComponents<kStay>(o, other);
        return;
    }
    if (self.stayListenersOf_ != n) {
        self.stayListeners_ = (n == 32 ? 0u : 1u << n) - 1u;
        self.stayListenersOf_ = static_cast<std::uint32_t>(n);
    }
    for (std::uint32_t left = self.stayListeners_; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        Component* c = comps[static_cast<std::size_t>(i)].get();
        if (c->ignoredContacts() & Component::kIgnoresStay)
            self.stayListeners_ &= ~(1u << i);
        else if (c->isActiveAndEnabled())
            c->onTriggerStay(other);
    }
}

void PhysicsWorld::deliverEnd(const Contact& k) {
    Collider2D* a = resolve(k.handleA);
    Collider2D* b = resolve(k.handleB);
    if (!a || !b) return;
    if (k.announcedFirst) notify<kExit>(a->gameObject(), *b);
    if (k.announcedSecond) notify<kExit>(b->gameObject(), *a);
}

void PhysicsWorld::onObjectDestroyed(GameObject& object) {
    for (const auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
            if (c->world_ == this) {
                endContacts(*c);
                remove(*c);
            }
        } else if (auto* b = dynamic_cast<Rigidbody2D*>(comp.get())) {
            if (b->world_ == this) remove(*b);
        }
    }
}

}  // namespace engine
