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

constexpr std::uint32_t kNoRank = ~0u;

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

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) { setPairBit(layerMasks_, a, b, collide); }

void PhysicsWorld::setLayerStays(int a, int b, bool heard) { setPairBit(stayMasks_, a, b, heard); }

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
    std::vector<Contact>& found = previous_;  // becomes contacts_ below
    findPairs(found);

    // Old and new pair lists are both sorted: one merge walk gives each pair
    // its start, stay or end, in pair order. Old pairs already ended are
    // skipped.
    events_.clear();
    std::size_t i = 0, j = 0;
    const std::size_t oldCount = contacts_.size(), newCount = found.size();
    for (;;) {
        while (i < oldCount && contacts_[i].gone) ++i;
        if (i == oldCount && j == newCount) break;
        if (j == newCount || (i < oldCount && contacts_[i] < found[j])) {
            events_.push_back({Kind::Exit, false, static_cast<std::uint32_t>(i++)});
        } else if (i == oldCount || found[j] < contacts_[i]) {
            events_.push_back({Kind::Enter, false, static_cast<std::uint32_t>(j++)});
        } else {
            Contact& k = found[j];
            k.announcedFirst = contacts_[i].announcedFirst;
            k.announcedSecond = contacts_[i++].announcedSecond;
            if (k.staysHeard) events_.push_back({Kind::Stay, false, static_cast<std::uint32_t>(j)});
            ++j;
        }
    }
    contacts_.swap(previous_);
    gone_ = 0;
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

void PhysicsWorld::refreshEntries() {
    // Taking part in registration order: a rank (index in live_) orders
    // pairs as the serials do.
    live_.clear();
    for (Collider2D* c : colliders_) {
        c->touching_ = 0;  // counted again as the pairs are listed
        if (!c->isActiveAndEnabled()) {
            c->rank_ = kNoRank;
            continue;
        }
        c->rank_ = static_cast<std::uint32_t>(live_.size());
        live_.push_back(c);
    }
    auto fill = [this](Entry& e, Collider2D& c) {
        const ColliderShape& shape = c.sweptShape();
        const Bounds b = shape.bounds();
        e = {b.min().x, b.max().x, c.rank_, layerMasks_[c.layer_], 1u << c.layer_, c.isTrigger_, &c.gameObject(),
             &c, shape};
    };
    // Last step's entries in their order; those no longer taking part go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Collider2D* c = entries_[i].collider;
        if (!c) continue;
        if (c->rank_ == kNoRank) {
            c->swept_ = false;
            continue;
        }
        fill(entries_[kept++], *c);
    }
    entries_.resize(kept);
    for (Collider2D* c : live_) {
        if (c->swept_) continue;
        c->swept_ = true;
        fill(entries_.emplace_back(), *c);
    }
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

void PhysicsWorld::findPairs(std::vector<Contact>& out) {
    out.clear();
    refreshEntries();
    sortEntries();
    // Two non-triggers are never a pair, and bunched bodies overlap a lot:
    // a trigger sweeps past every later collider, a non-trigger only past
    // the later triggers. Each pair is still met once, by its earlier entry.
    triggers_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].trigger) triggers_.push_back(static_cast<std::uint32_t>(i));
    // Pairs are put in order (older collider, newer collider) by one of two
    // means. Up to kMatrixRanks colliders: a bit per pair, row `older`, bit
    // `newer`, read back row by row (a bit per row says which rows hold
    // any); reading clears the bits, so the matrix is all clear between
    // steps. Past that the matrix would grow with the square of the
    // colliders: two stable counting sorts, on the newer collider and then
    // on the older (linear in colliders and pairs).
    const std::size_t ranks = live_.size();
    const bool matrix = ranks <= kMatrixRanks;
    const std::size_t stride = (ranks + 63) / 64;  // words per row
    if (matrix) {
        if (pairBits_.size() < ranks * stride) pairBits_.resize(ranks * stride, 0);
        if (pairRows_.size() < stride) pairRows_.resize(stride, 0);
    } else {
        pairKeys_.clear();
        byOlder_.assign(ranks + 1, 0);
        byNewer_.assign(ranks + 1, 0);
    }
    auto test = [&](const Entry& a, const Entry& b) {
        if (!(a.mask & b.layerBit) || a.object == b.object || !a.shape.overlaps(b.shape)) return;
        const std::uint32_t lo = std::min(a.rank, b.rank), hi = std::max(a.rank, b.rank);
        if (matrix) {
            pairBits_[lo * stride + (hi >> 6)] |= std::uint64_t{1} << (hi & 63);
            pairRows_[lo >> 6] |= std::uint64_t{1} << (lo & 63);
        } else {
            ++byOlder_[lo + 1];
            ++byNewer_[hi + 1];
            pairKeys_.push_back(std::uint64_t{lo} << 32 | hi);
        }
    };
    const std::size_t n = entries_.size(), triggerCount = triggers_.size();
    std::size_t nextTrigger = 0;  // first trigger after entry i
    for (std::size_t i = 0; i < n; ++i) {
        while (nextTrigger < triggerCount && triggers_[nextTrigger] <= i) ++nextTrigger;
        const Entry& a = entries_[i];
        if (a.trigger) {
            for (std::size_t k = i + 1; k < n && entries_[k].minX <= a.maxX; ++k) test(a, entries_[k]);
        } else {
            for (std::size_t t = nextTrigger; t < triggerCount && entries_[triggers_[t]].minX <= a.maxX; ++t)
                test(a, entries_[triggers_[t]]);
        }
    }
    auto list = [&](std::uint32_t lo, std::uint32_t hi) {
        Collider2D* a = live_[lo];
        Collider2D* b = live_[hi];
        ++a->touching_;
        ++b->touching_;
        out.push_back({a->serial_, b->serial_, a, b, a->handle_, b->handle_, false, false,
                       layerStaysHeard(a->layer_, b->layer_), false});
    };
    if (matrix) {
        for (std::size_t w = 0; w < stride; ++w) {
            for (std::uint64_t rows = std::exchange(pairRows_[w], 0); rows; rows &= rows - 1) {
                const auto lo = static_cast<std::uint32_t>(w * 64 + std::countr_zero(rows));
                // Bits of a row lie at or after its own word: newer ranks only.
                for (std::size_t v = lo >> 6; v < stride; ++v) {
                    for (std::uint64_t bits = std::exchange(pairBits_[lo * stride + v], 0); bits; bits &= bits - 1)
                        list(lo, static_cast<std::uint32_t>(v * 64 + std::countr_zero(bits)));
                }
            }
        }
        return;
    }
    for (std::size_t r = 1; r <= ranks; ++r) {
        byOlder_[r] += byOlder_[r - 1];
        byNewer_[r] += byNewer_[r - 1];
    }
    sortedKeys_.resize(pairKeys_.size());
    for (std::uint64_t key : pairKeys_) sortedKeys_[byNewer_[key & 0xffffffffu]++] = key;
    for (std::uint64_t key : sortedKeys_) pairKeys_[byOlder_[key >> 32]++] = key;
    for (std::uint64_t key : pairKeys_) list(static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu));
}

void PhysicsWorld::dispatch() {
    dispatching_ = true;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
        Event& e = events_[cursor_];
        if (e.done) continue;
        e.done = true;
        if (e.kind == Kind::Exit)
            deliverEnd(previous_[e.index]);
        else
            deliverStart(e.kind, contacts_[e.index]);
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
            const Contact& old = previous_[e.index];
            if (old.first != c.serial_ && old.second != c.serial_) continue;
            e.done = true;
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

void PhysicsWorld::deliverStart(Kind kind, Contact& k) {
    // Each side is told only while the pair still touches: a callback of the
    // first side may have switched the pair off (its ends went out then). A
    // pair not gone has both colliders in the world, active and enabled: a
    // collider switched off ends its contacts at once.
    if (k.gone) return;
    assert(k.a->isActiveAndEnabled() && k.b->isActiveAndEnabled());
    k.announcedFirst = true;
    if (kind == Kind::Enter)
        notify<kEnter>(k.a->gameObject(), *k.b);
    else if (mayHearStays(k.a->gameObject()))
        tellStay(*k.a, *k.b);
    if (k.gone) return;
    k.announcedSecond = true;
    if (kind == Kind::Enter)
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
