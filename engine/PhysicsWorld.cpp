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

// Sends one contact callback to a component. An end also reaches an object
// that has just been switched off, so it can let go of the other; starts and
// stays only reach active, enabled components.
template <Hook H>
inline void hear(Component& c, Collider2D& other) {
    if (H == kExit) {
        if (c.enabled()) c.onTriggerExit(other);
    } else if (c.isActiveAndEnabled()) {
        if (H == kEnter)
            c.onTriggerEnter(other);
        else
            c.onTriggerStay(other);
    }
}

// The same to every component of `self`'s object that may listen. Kept out
// of line: it serves only objects with very many components, and inlined it
// would weigh on every call of the hot path that falls back to it.
template <Hook H>
[[gnu::noinline]] void notifyComponents(GameObject& self, Collider2D& other) {
    const auto& comps = self.components();
    const std::size_t n = comps.size();  // added during the callback: next time
    for (std::size_t i = 0; i < n; ++i)
        if (!(comps[i]->ignoredContacts() & ignoreBit(H))) hear<H>(*comps[i], other);
}

// The common case first: most objects ignore most kinds of contact.
template <Hook H>
inline bool mayHear(const GameObject& self) {
    return !(self.ignoredContacts() & ignoreBit(H)) && !self.isDestroyed();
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
    c.rank_ = static_cast<std::uint32_t>(colliders_.size());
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
    colliders_[c.rank_] = nullptr;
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
    // Ranks close up; the listed pairs take their new keys (order is kept:
    // ranks keep registration order). Gone pairs may name colliders that
    // are no more: they go now instead of at the next mend.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->rank_ = static_cast<std::uint32_t>(i);
    std::erase_if(contacts_, [](const Contact& k) { return k.gone; });
    gone_ = 0;
    for (Contact& k : contacts_) k.key = keyOf(k.a->rank_, k.b->rank_);
    matrixStale_ = true;
}

void PhysicsWorld::prepareMatrix() {
    const std::size_t ranks = colliders_.size();
    if (ranks > kMatrixRanks) {
        matrixRanks_ = 0;
        matrixStale_ = true;
        return;
    }
    if (!matrixStale_ && ranks <= matrixRanks_) return;
    matrixRanks_ = 64;
    while (matrixRanks_ < ranks) matrixRanks_ *= 2;
    const std::size_t words = matrixRanks_ * (matrixRanks_ / 64);
    listed_.assign(words, 0);
    seen_.assign(words, 0);
    for (const Contact& k : contacts_)
        if (!k.gone) listed_[bitWord(k.key)] |= bitOf(k.key);
    matrixStale_ = false;
}

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
    if (a.world_ != this || b.world_ != this || &a == &b) return false;
    Contact probe;
    probe.key = keyOf(std::min(a.rank_, b.rank_), std::max(a.rank_, b.rank_));
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), probe);
    return it != contacts_.end() && it->key == probe.key && !it->gone;
}

void PhysicsWorld::step() { simulate(scene_->engine().time().deltaTime()); }

void PhysicsWorld::simulate(float dt) {
    assert(!dispatching_ && "physics stepped from inside a contact callback");
    compact();
    prepareMatrix();
    integrate(dt);
    refreshEntries();
    sortEntries();
    findTouching();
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

void PhysicsWorld::remake(Entry& e, Collider2D& c, std::uint64_t transform) {
    c.swept_ = true;
    c.retest_ = true;
    SweptCollider& now = c.now_;
    if (transform != c.shapeOfTransform_ || (c.pending_ & Collider2D::kReshaped)) {
        now.shape = c.worldShape();
        c.shapeOfTransform_ = transform;
        const Bounds b = now.shape.bounds();
        now.minX = b.min().x;
        now.maxX = b.max().x;
    }
    c.pending_ = 0;
    const auto layer = c.layer_;
    now.mask = layerMasks_[layer];
    now.layerBit = 1u << layer;
    now.layer = layer;
    now.trigger = c.isTrigger_;
    e = {now.minX, now.maxX, &c, now.trigger, true};
    ++changedCount_;
}

void PhysicsWorld::refreshEntries() {
    // Last step's entries in their order; those no longer taking part go,
    // and their pairs are looked at again (they should have ended already).
    // An entry whose collider changed in nothing is left as it is.
    changedCount_ = 0;
    std::size_t kept = 0;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Collider2D* c = entries_[i].collider;
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            c->swept_ = false;
            c->retest_ = true;
            continue;
        }
        Entry& e = entries_[kept++];
        if (&e != &entries_[i]) e = entries_[i];
        const std::uint64_t transform = c->gameObject().transformVersion();
        if (transform == c->shapeOfTransform_ && c->pending_ == 0 && !layersChanged_) {
            c->retest_ = false;
            e.changed = false;
        } else {
            remake(e, *c, transform);
        }
    }
    entries_.resize(kept);
    for (Collider2D* c : joining_) {
        if (!c) continue;
        c->joining_ = false;
        if (c->swept_ || !c->isActiveAndEnabled()) continue;
        remake(entries_.emplace_back(), *c, c->gameObject().transformVersion());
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

void PhysicsWorld::findTouching() {
    // Only pairs with a changed side can start or end: a pair of two
    // unchanged colliders is listed already or stays apart. With the pair
    // matrices (up to kMatrixRanks colliders) a listed pair found touching
    // is only marked seen, and found_ gets the new pairs alone; without,
    // found_ gets every pair found.
    found_.clear();
    if (changedCount_ == 0) return;
    // Two non-triggers are never a pair, and bunched bodies overlap a lot:
    // a trigger sweeps past every later collider, a non-trigger only past
    // the later triggers. Each pair is met once, by its earlier entry.
    triggers_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].trigger) triggers_.push_back(static_cast<std::uint32_t>(i));
    auto consider = [this](const Entry& ea, const Entry& eb) {
        if (!ea.changed && !eb.changed) return;
        const Collider2D& a = *ea.collider;
        const Collider2D& b = *eb.collider;
        if (&a.gameObject() == &b.gameObject() || !a.now_.pairsWith(b.now_)) return;
        const std::uint64_t key = keyOf(std::min(a.rank_, b.rank_), std::max(a.rank_, b.rank_));
        if (matrixRanks_ && (listed_[bitWord(key)] & bitOf(key)))
            seen_[bitWord(key)] |= bitOf(key);
        else
            found_.push_back(key);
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
    sortKeys();
}

void PhysicsWorld::sortKeys() {
    // A few: a plain sort. Many (a crowd on the move): two stable counting
    // sorts, on the newer rank and then on the older, linear in pairs and
    // colliders.
    if (found_.size() <= 64) {
        std::sort(found_.begin(), found_.end());
        return;
    }
    const std::size_t ranks = colliders_.size();
    byRank_.assign(ranks + 1, 0);
    sorted_.resize(found_.size());
    for (std::uint64_t key : found_) ++byRank_[(key & 0xffffffffu) + 1];
    for (std::size_t r = 1; r <= ranks; ++r) byRank_[r] += byRank_[r - 1];
    for (std::uint64_t key : found_) sorted_[byRank_[key & 0xffffffffu]++] = key;
    byRank_.assign(ranks + 1, 0);
    for (std::uint64_t key : sorted_) ++byRank_[(key >> 32) + 1];
    for (std::size_t r = 1; r <= ranks; ++r) byRank_[r] += byRank_[r - 1];
    for (std::uint64_t key : sorted_) found_[byRank_[key >> 32]++] = key;
}

bool PhysicsWorld::staysHeard(const Collider2D& a, const Collider2D& b) const {
    return layerStaysHeard(a.now_.layer, b.now_.layer);
}

void PhysicsWorld::mendContacts() {
    // One walk merges the old list with the pairs found touching, in pair
    // order: a found pair not listed (or listed but gone) starts; a listed
    // pair with a changed side that was not found ends; gone pairs leave
    // silently (their ends went out already). The pairs to call on this
    // step are noted.
    ends_.clear();
    calls_.clear();
    spare_.resize(contacts_.size() + found_.size());
    std::size_t made = 0, next = 0;
    const std::size_t count = contacts_.size(), found = found_.size();
    for (std::size_t i = 0; i < count;) {
        Contact& k = contacts_[i];
        if (next < found && found_[next] < k.key) {
            addStart(spare_[made], found_[next++]);
            calls_.push_back(static_cast<std::uint32_t>(made++));
            continue;
        }
        ++i;
        if (k.gone) continue;
        if (k.a->retest_ || k.b->retest_) {
            if (!stillFound(k.key, next)) {
                --k.a->touching_;
                --k.b->touching_;
                if (matrixRanks_) listed_[bitWord(k.key)] &= ~bitOf(k.key);
                ends_.push_back(k);
                continue;
            }
            k.staysHeard = staysHeard(*k.a, *k.b);
        } else if (staysChanged_) {
            k.staysHeard = staysHeard(*k.a, *k.b);
        }
        if (k.staysHeard) calls_.push_back(static_cast<std::uint32_t>(made));
        spare_[made++] = k;
    }
    for (; next < found; ++next) {
        addStart(spare_[made], found_[next]);
        calls_.push_back(static_cast<std::uint32_t>(made++));
    }
    spare_.resize(made);
    contacts_.swap(spare_);
    gone_ = 0;
    layersChanged_ = false;
    staysChanged_ = false;
}

// Whether a listed pair with a changed side was found touching this step
// (its seen bit, cleared as it is read; or the next of found_).
bool PhysicsWorld::stillFound(std::uint64_t key, std::size_t& next) {
    if (matrixRanks_) {
        std::uint64_t& word = seen_[bitWord(key)];
        const bool seen = word & bitOf(key);
        word &= ~bitOf(key);
        return seen;
    }
    if (next == found_.size() || found_[next] != key) return false;
    ++next;
    return true;
}

void PhysicsWorld::addStart(Contact& k, std::uint64_t key) {
    if (matrixRanks_) listed_[bitWord(key)] |= bitOf(key);
    Collider2D* a = colliders_[key >> 32];
    Collider2D* b = colliders_[key & 0xffffffffu];
    ++a->touching_;
    ++b->touching_;
    k = {key, a, b, a->handle_, b->handle_, false, false, staysHeard(*a, *b), true, false};
}

void PhysicsWorld::dispatch() {
    // The ends and the pairs to call on, in pair order.
    dispatching_ = true;
    std::size_t call = 0;
    const std::size_t calls = calls_.size();
    for (nextEnd_ = 0;;) {
        if (nextEnd_ < ends_.size() && (call == calls || ends_[nextEnd_] < contacts_[calls_[call]])) {
            Contact& end = ends_[nextEnd_++];
            if (end.gone) continue;  // sent already by endContacts
            end.gone = true;
            deliverEnd(end);
            continue;
        }
        if (call == calls) break;
        Contact& k = contacts_[calls_[call++]];
        if (k.gone) continue;
        const bool starting = k.starting;
        k.starting = false;
        deliverStart(starting, k);
    }
    dispatching_ = false;
    ends_.clear();
}

void PhysicsWorld::endContacts(Collider2D& c) {
    if (c.serial_ == 0) return;
    c.pending_ |= Collider2D::kPairsEnded;
    const bool quiet = scene_->tearingDown();
    // Ends that this step has still to deliver go out now, while `c` exists.
    if (dispatching_) {
        for (std::size_t k = nextEnd_; k < ends_.size(); ++k) {
            Contact& old = ends_[k];
            if (old.gone || (old.a != &c && old.b != &c)) continue;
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
        if (k.gone || (k.a != &c && k.b != &c)) continue;
        ended_.push_back(k);
        k.gone = true;
        ++gone_;
        if (matrixRanks_) listed_[bitWord(k.key)] &= ~bitOf(k.key);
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

// notify<H> for the hot path, calling on only the components that may
// listen (most components never listen to most kinds of contact).
template <int H>
inline void PhysicsWorld::tell(Collider2D& self, Collider2D& other) {
    constexpr Hook hook = static_cast<Hook>(H);
    if (mayHear<hook>(self.gameObject())) tellComponents<H>(self, other);
}

template <int H>
void PhysicsWorld::tellComponents(Collider2D& self, Collider2D& other) {
    constexpr Hook hook = static_cast<Hook>(H);
    GameObject& o = self.gameObject();
    const auto& comps = o.components();
    const std::size_t n = comps.size();  // added during the callback: next time
    if (n > 32) {
        notifyComponents<hook>(o, other);
        return;
    }
    if (self.listenersOf_ != n) {
        self.listeners_.fill((n == 32 ? 0u : 1u << n) - 1u);
        self.listenersOf_ = static_cast<std::uint32_t>(n);
    }
    std::uint32_t& listeners = self.listeners_[H];
    for (std::uint32_t left = listeners; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        Component& c = *comps[static_cast<std::size_t>(i)];
        if (c.ignoredContacts() & ignoreBit(hook))
            listeners &= ~(1u << i);
        else
            hear<hook>(c, other);
    }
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
        tell<kEnter>(*k.a, *k.b);
    else
        tell<kStay>(*k.a, *k.b);
    if (k.gone) return;
    k.announcedSecond = true;
    if (starting)
        tell<kEnter>(*k.b, *k.a);
    else
        tell<kStay>(*k.b, *k.a);
}

void PhysicsWorld::deliverEnd(const Contact& k) {
    Collider2D* a = resolve(k.handleA);
    Collider2D* b = resolve(k.handleB);
    if (!a || !b) return;
    if (k.announcedFirst) tell<kExit>(*a, *b);
    if (k.announcedSecond) tell<kExit>(*b, *a);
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
