#include "engine/PhysicsWorld.h"
#include "engine/SlotTable.h"

#include <algorithm>
#include <cassert>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) { layerMasks_.fill(~0u); }

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    assert(a >= 0 && a < Collider2D::kLayers && b >= 0 && b < Collider2D::kLayers);
    const auto bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        layerMasks_[a] |= bitB;
        layerMasks_[b] |= bitA;
    } else {
        layerMasks_[a] &= ~bitB;
        layerMasks_[b] &= ~bitA;
    }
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
    colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider2D& c) {
    Collider2D* found = resolve(c.handle_);
    if (found != &c) return;
    Slot& slot = slots_[c.handle_.index];
    slot.collider = nullptr;
    freeSlots_.push_back(c.handle_.index);
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it != colliders_.end()) *it = nullptr;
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
    Contact key{std::min(a.serial_, b.serial_), std::max(a.serial_, b.serial_), {}, {}};
    return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

PhysicsWorld::Contact* PhysicsWorld::findContact(const Contact& key, std::size_t hint) {
    if (hint < contacts_.size() && !(contacts_[hint] < key) && !(key < contacts_[hint])) return &contacts_[hint];
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key);
    return it != contacts_.end() && !(key < *it) ? &*it : nullptr;
}

void PhysicsWorld::step() { simulate(scene_->engine().time().deltaTime()); }

void PhysicsWorld::simulate(float dt) {
    assert(!dispatching_ && "physics stepped from inside a contact callback");
    compact();
    integrate(dt);
    findPairs(found_);

    // Old and new pair lists are both sorted: one merge walk gives each pair
    // its start, stay or end, in pair order.
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            events_.push_back({Kind::Exit, contacts_[i++], 0});
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            events_.push_back({Kind::Enter, found_[j], j});
            ++j;
        } else {
            found_[j].announcedFirst = contacts_[i].announcedFirst;
            found_[j].announcedSecond = contacts_[i++].announcedSecond;
            events_.push_back({Kind::Stay, found_[j], j});
            ++j;
        }
    }
    contacts_.swap(found_);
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

void PhysicsWorld::findPairs(std::vector<Contact>& out) {
    out.clear();
    entries_.clear();
    // Taking part in registration order: a rank (index in live_) orders
    // pairs as the serials do.
    live_.clear();
    for (Collider2D* c : colliders_) {
        if (!c || !c->isActiveAndEnabled()) continue;
        ColliderShape shape = c->worldShape();
        Bounds b = shape.bounds();
        entries_.push_back({b.min().x, b.max().x, static_cast<std::uint32_t>(live_.size()), layerMasks_[c->layer_],
                            1u << c->layer_, c->isTrigger_, &c->gameObject(), shape});
        live_.push_back(c);
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.minX != b.minX ? a.minX < b.minX : a.rank < b.rank;
    });
    // Two non-triggers are never a pair, and bunched bodies overlap a lot:
    // a trigger sweeps past every later collider, a non-trigger only past
    // the later triggers. Each pair is still met once, by its earlier entry.
    triggers_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].trigger) triggers_.push_back(i);
    pairKeys_.clear();
    auto test = [&](const Entry& a, const Entry& b) {
        if (!(a.mask & b.layerBit) || a.object == b.object || !a.shape.overlaps(b.shape)) return;
        const std::uint64_t lo = std::min(a.rank, b.rank), hi = std::max(a.rank, b.rank);
        pairKeys_.push_back(lo << 32 | hi);
    };
    std::size_t nextTrigger = 0;  // first trigger after entry i
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        while (nextTrigger < triggers_.size() && triggers_[nextTrigger] <= i) ++nextTrigger;
        const Entry& a = entries_[i];
        if (a.trigger) {
            for (std::size_t k = i + 1; k < entries_.size() && entries_[k].minX <= a.maxX; ++k) test(a, entries_[k]);
        } else {
            for (std::size_t t = nextTrigger; t < triggers_.size() && entries_[triggers_[t]].minX <= a.maxX; ++t)
                test(a, entries_[triggers_[t]]);
        }
    }
    // Into pair order: a counting sort on the older collider, then each
    // collider's partners.
    bucketStart_.assign(live_.size() + 1, 0);
    for (std::uint64_t key : pairKeys_) ++bucketStart_[(key >> 32) + 1];
    for (std::size_t i = 1; i < bucketStart_.size(); ++i) bucketStart_[i] += bucketStart_[i - 1];
    partners_.resize(pairKeys_.size());
    for (std::uint64_t key : pairKeys_) partners_[bucketStart_[key >> 32]++] = static_cast<std::uint32_t>(key);
    std::size_t begin = 0;
    for (std::size_t older = 0; older < live_.size(); ++older) {
        const std::size_t end = bucketStart_[older];
        if (end - begin > 1)
            std::sort(partners_.begin() + static_cast<std::ptrdiff_t>(begin),
                      partners_.begin() + static_cast<std::ptrdiff_t>(end));
        const Collider2D* a = live_[older];
        for (std::size_t k = begin; k < end; ++k) {
            const Collider2D* b = live_[partners_[k]];
            out.push_back({a->serial_, b->serial_, a->handle_, b->handle_});
        }
        begin = end;
    }
}

void PhysicsWorld::dispatch() {
    dispatching_ = true;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
        Event& e = events_[cursor_];
        if (e.done) continue;
        e.done = true;
        if (e.kind == Kind::Exit) {
            deliverEnd(e.contact);
            continue;
        }
        Collider2D* a = resolve(e.contact.a);
        Collider2D* b = resolve(e.contact.b);
        if (a && b) deliverStart(e.kind, e, *a, *b);
    }
    dispatching_ = false;
    events_.clear();
}

void PhysicsWorld::endContacts(Collider2D& c) {
    if (c.serial_ == 0) return;
    const bool quiet = scene_->tearingDown();
    // Ends that this step has still to deliver go out now, while `c` exists.
    if (dispatching_) {
        for (std::size_t k = cursor_ + 1; k < events_.size(); ++k) {
            Event& e = events_[k];
            if (e.done || e.kind != Kind::Exit) continue;
            if (e.contact.first != c.serial_ && e.contact.second != c.serial_) continue;
            e.done = true;
            if (!quiet) deliverEnd(e.contact);
        }
    }
    // All of its pairs leave the list in one pass, then their ends go out in
    // pair order; a callback may end further contacts, which are gone already.
    auto involves = [&](const Contact& k) { return k.first == c.serial_ || k.second == c.serial_; };
    auto first = std::find_if(contacts_.begin(), contacts_.end(), involves);
    if (first == contacts_.end()) return;
    // The scratch list is shared with nested calls: each uses its own tail.
    const std::size_t base = ended_.size();
    auto out = first;
    for (auto it = first; it != contacts_.end(); ++it) {
        if (involves(*it))
            ended_.push_back(*it);
        else
            *out++ = *it;
    }
    contacts_.erase(out, contacts_.end());
    ++contactsEdits_;
    const std::size_t end = ended_.size();
    for (std::size_t k = base; k < end && !quiet; ++k) {
        Contact contact = ended_[k];  // a nested call may grow the list
        deliverEnd(contact);
    }
    ended_.resize(base);
}

namespace {

// Sends one contact callback to the components of `self`'s object. An end
// also reaches an object that has just been switched off, so it can let go
// of the other; starts and stays only reach active, enabled components.
void notify(GameObject& self, Collider2D& other, std::uint8_t kind, void (Component::*hook)(Collider2D&)) {
    if (self.isDestroyed() || (self.ignoredContacts() & kind)) return;
    const bool exit = kind == Component::kIgnoresExit;
    const auto& comps = self.components();
    const std::size_t n = comps.size();  // added during the callback: next time
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i].get();
        if (c->ignoredContacts() & kind) continue;
        if (exit ? c->enabled() : c->isActiveAndEnabled()) (c->*hook)(other);
    }
}

}  // namespace

void PhysicsWorld::deliverStart(Kind kind, Event& e, Collider2D& a, Collider2D& b) {
    auto hook = kind == Kind::Enter ? &Component::onTriggerEnter : &Component::onTriggerStay;
    const std::uint8_t bit = kind == Kind::Enter ? Component::kIgnoresEnter : Component::kIgnoresStay;
    // Each side is told only while the pair still touches: a callback of the
    // first side may have switched the pair off (its ends went out then).
    Contact* live = nullptr;
    std::uint64_t seen = 0;
    for (int side = 0; side < 2; ++side) {
        // The list only shifts when a callback ended contacts.
        if (!live || seen != contactsEdits_) {
            live = findContact(e.contact, e.index);
            seen = contactsEdits_;
        }
        if (!live || !a.isActiveAndEnabled() || !b.isActiveAndEnabled()) return;
        if (side == 0) {
            live->announcedFirst = true;
            notify(a.gameObject(), b, bit, hook);
        } else {
            live->announcedSecond = true;
            notify(b.gameObject(), a, bit, hook);
        }
    }
}

void PhysicsWorld::deliverEnd(const Contact& k) {
    Collider2D* a = resolve(k.a);
    Collider2D* b = resolve(k.b);
    if (!a || !b) return;
    if (k.announcedFirst) notify(a->gameObject(), *b, Component::kIgnoresExit, &Component::onTriggerExit);
    if (k.announcedSecond) notify(b->gameObject(), *a, Component::kIgnoresExit, &Component::onTriggerExit);
}

void PhysicsWorld::onObjectDeactivated(GameObject& object) {
    // Safety net for colliders whose onDisable was overridden without the base.
    if (contacts_.empty()) return;
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get())) endContacts(*c);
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
