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

// The components of `listeners` (a bit per place) that hear a kind of
// contact; one found ignoring it loses its bit.
template <Hook H>
[[gnu::noinline]] void tellListeners(const std::vector<std::unique_ptr<Component>>& comps, std::uint32_t& listeners,
                                     Collider2D& other) {
    for (std::uint32_t left = listeners; left; left &= left - 1) {
        const int i = std::countr_zero(left);
        Component& c = *comps[static_cast<std::size_t>(i)];
        if (c.ignoredContacts() & ignoreBit(H))
            listeners &= ~(1u << i);
        else
            hear<H>(c, other);
    }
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
    groupsStale_ = true;
}

void PhysicsWorld::setLayerStays(int a, int b, bool heard) {
    setPairBit(stayMasks_, a, b, heard);
    staysChanged_ = true;
}

void PhysicsWorld::setLayerSilent(int a, int b, bool silent) {
    // A silent pair turned heard is taken over as started, like one a
    // relayer makes heard: the colliders swept on its layers look.
    if (!silent && ((stepSilent_[static_cast<std::size_t>(a)] >> b) & 1u))
        for (Collider2D* c : colliders_)
            if (c && c->swept_ && !c->relayering_ && (c->now_.layer == a || c->now_.layer == b)) {
                c->relayering_ = true;
                relayering_.push_back(c);
            }
    setPairBit(silentMasks_, a, b, silent);
    anySilent_ = std::any_of(silentMasks_.begin(), silentMasks_.end(), [](std::uint32_t m) { return m != 0; });
    layersChanged_ = true;
    groupsStale_ = true;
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

void PhysicsWorld::relayer(Collider2D& c) {
    // Only a collider swept at the last step had pairs there to take over.
    if (c.relayering_ || !c.swept_ || !anySilent_) return;
    c.relayering_ = true;
    relayering_.push_back(&c);
}

void PhysicsWorld::remove(Collider2D& c) {
    Collider2D* found = resolve(c.handle_);
    if (found != &c) return;
    assert(c.touching_ == 0 && "a collider leaves the world after its contacts ended");
    Slot& slot = slots_[c.handle_.index];
    slot.collider = nullptr;
    freeSlots_.push_back(c.handle_.index);
    colliders_[c.rank_] = nullptr;
    if (c.swept_) {
        for (Entry& e : groups_[c.group_])
            if (e.collider == &c) e.collider = nullptr;
        c.swept_ = false;
    }
    if (c.joining_) {
        std::replace(joining_.begin(), joining_.end(), &c, static_cast<Collider2D*>(nullptr));
        c.joining_ = false;
    }
    if (c.relayering_) {
        std::replace(relayering_.begin(), relayering_.end(), &c, static_cast<Collider2D*>(nullptr));
        c.relayering_ = false;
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
    holes_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    // Ranks close up (keeping registration order) and the listed pairs move
    // with them. A collider leaves the world only after its pairs ended.
    byRank_.assign(colliders_.size(), 0);
    std::uint32_t next = 0;
    for (std::size_t r = 0; r < colliders_.size(); ++r)
        if (colliders_[r]) byRank_[r] = next++;
    remakeMatrix(next, &byRank_);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->rank_ = static_cast<std::uint32_t>(i);
    for (std::uint64_t left = presentGroups_; left; left &= left - 1)
        for (Entry& e : groups_[static_cast<std::size_t>(std::countr_zero(left))])
            if (e.collider) e.rank = e.collider->rank_;
}

void PhysicsWorld::markPair(std::uint32_t row, std::uint32_t column) {
    std::uint64_t& word = cells_[bitWord(row, column)].pairs;
    if (!word) busyWords_[std::size_t{row} * summaryWords_ + (column >> 12)] |= bitOf(column >> 6);
    word |= bitOf(column);
}

void PhysicsWorld::clearPair(std::uint32_t row, std::uint32_t column) {
    std::uint64_t& word = cells_[bitWord(row, column)].pairs;
    word &= ~bitOf(column);
    if (!word) busyWords_[std::size_t{row} * summaryWords_ + (column >> 12)] &= ~bitOf(column >> 6);
}

// Calls f(w) for each word w >= from of `row` that holds a pair,
// in order. The summary word is read as a whole: a word emptied by f (or by
// a callback it makes) meanwhile is still visited, and reads as empty.
template <class F>
void PhysicsWorld::forEachPairWord(std::uint32_t row, std::size_t from, F&& f) const {
    const std::uint64_t* summary = busyWords_.data() + std::size_t{row} * summaryWords_;
    for (std::size_t s = from >> 6; s < summaryWords_; ++s) {
        std::uint64_t words = summary[s];
        if (s == (from >> 6)) words &= ~std::uint64_t{0} << (from & 63);
        for (; words; words &= words - 1) f(s * 64 + static_cast<std::size_t>(std::countr_zero(words)));
    }
}

void PhysicsWorld::prepareMatrix() {
    if (colliders_.size() > matrixRanks_) remakeMatrix(colliders_.size(), nullptr);
}

// Makes the matrices again for `ranks` colliders (with room to grow), the
// listed pairs taken over, their ranks renumbered by `newRanks` if given.
// Between steps the seen bits are clear, and so they stay.
void PhysicsWorld::remakeMatrix(std::size_t ranks, const std::vector<std::uint32_t>* newRanks) {
    sorted_.clear();
    for (std::uint32_t r = 0; r < matrixRanks_; ++r) {
        forEachPairWord(r, r >> 6, [&](std::size_t w) {
            std::uint64_t bits = cells_[r * rowWords_ + w].pairs;
            if (w == (r >> 6)) bits &= ~((std::uint64_t{2} << (r & 63)) - 1);  // newer ranks only
            for (; bits; bits &= bits - 1) {
                const auto n = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                sorted_.push_back(newRanks ? keyOf((*newRanks)[r], (*newRanks)[n]) : keyOf(r, n));
            }
        });
    }
    const std::size_t wanted = matrixRanks_ >= ranks ? matrixRanks_ : ranks + ranks / 4;
    matrixRanks_ = std::max<std::size_t>(64, (wanted + 63) / 64 * 64);
    rowWords_ = matrixRanks_ / 64;
    summaryWords_ = (rowWords_ + 63) / 64;
    const std::size_t words = matrixRanks_ * rowWords_;
    cells_.assign(words, Cell{});
    busyWords_.assign(matrixRanks_ * summaryWords_, 0);
    retestedBits_.assign(rowWords_, 0);
    heardInRow_.assign(matrixRanks_, 0);
    heardRows_.assign(rowWords_, 0);
    contactCount_ = 0;
    heardCount_ = 0;
    for (std::uint64_t key : sorted_) {
        list(key, false);
        if (newRanks) continue;
        setHeard(key, staysHeard(*colliders_[olderOf(key)], *colliders_[newerOf(key)]));
    }
    // Renumbered: colliders_ still has its gaps; the stays are looked up at
    // the next mend.
    if (newRanks) staysChanged_ = true;
}

void PhysicsWorld::list(std::uint64_t key, bool staysHeard) {
    const std::uint32_t o = olderOf(key), n = newerOf(key);
    markPair(o, n);
    markPair(n, o);
    ++contactCount_;
    if (staysHeard) setHeard(key, true);
}

void PhysicsWorld::unlist(std::uint64_t key) {
    const std::uint32_t o = olderOf(key), n = newerOf(key);
    clearPair(o, n);
    clearPair(n, o);
    --contactCount_;
    if (cells_[bitWord(o, n)].heard & bitOf(n)) setHeard(key, false);  // most pairs ending are not heard
}

void PhysicsWorld::setHeard(std::uint64_t key, bool on) {
    const std::uint32_t o = olderOf(key), n = newerOf(key);
    std::uint64_t& word = cells_[bitWord(o, n)].heard;
    if (bool(word & bitOf(n)) == on) return;
    word ^= bitOf(n);
    if (on) {
        if (heardInRow_[o]++ == 0) heardRows_[o >> 6] |= bitOf(o);
        ++heardCount_;
    } else {
        if (--heardInRow_[o] == 0) heardRows_[o >> 6] &= ~bitOf(o);
        --heardCount_;
    }
}

bool PhysicsWorld::touching(const Collider2D& a, const Collider2D& b) const {
    if (a.world_ != this || b.world_ != this || &a == &b) return false;
    if (a.rank_ >= matrixRanks_ || b.rank_ >= matrixRanks_) return false;
    return listed(keyOfPair(a.rank_, b.rank_));
}

void PhysicsWorld::step() { simulate(scene_->engine().time().deltaTime()); }

void PhysicsWorld::simulate(float dt) {
    assert(!dispatching_ && "physics stepped from inside a contact callback");
    compact();
    prepareMatrix();
    integrate(dt);
    adoptPairs();
    if (layersChanged_) stepSilent_ = silentPairMasks();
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

// Every collider still holds the shape, layer and trigger the last step
// took, and the entries the last step's order: the pairs each relayered
// collider was in that were silent by the matrices the last step took
// (stepSilent_; touching then, neither switched off since) and that the
// layers and matrices now make heard are listed as they stand, with no
// start, their stays heard by the layers this step takes.
void PhysicsWorld::adoptPairs() {
    for (Collider2D* c : relayering_) {
        if (!c) continue;
        c->relayering_ = false;
        if (c->swept_ && !(c->pending_ & Collider2D::kPairsEnded)) adoptPairsOf(*c);
    }
    relayering_.clear();
}

void PhysicsWorld::adoptPairsOf(Collider2D& c) {
    const SweptCollider& was = c.now_;
    const std::uint32_t silent = stepSilent_[was.layer];
    for (std::uint64_t left = presentGroups_; left; left &= left - 1) {
        const int g = std::countr_zero(left);
        if (!((silent >> (g >> 1)) & 1u) || !((g & 1) || was.trigger)) continue;
        for (const Entry& e : groups_[static_cast<std::size_t>(g)]) {
            if (e.minX > was.maxX) break;  // in x order
            Collider2D* d = e.collider;
            if (!d || d == &c || e.maxX < was.minX || (d->pending_ & Collider2D::kPairsEnded)) continue;
            if (layersSilent(c.layer_, d->layer_) || &d->gameObject() == &c.gameObject() || !was.touches(d->now_))
                continue;
            const std::uint64_t key = keyOfPair(c.rank_, d->rank_);
            if (listed(key)) continue;  // taken over from the other side already
            ++c.touching_;
            ++d->touching_;
            list(key, layerStaysHeard(c.layer_, d->layer_));  // the layers this step takes
        }
    }
}

// A collider's shape made in full: kept out of line, most remakes are moves.
[[gnu::noinline]] void PhysicsWorld::reshape(Collider2D& c, std::uint64_t linear) {
    c.now_.shape = c.worldShape(c.turnedOffset_);
    c.shapeOfLinear_ = linear;
}

// Takes in a collider that changed (or joined) into its entry `e` (the
// collider's already, or a new one), marked changed.
inline void PhysicsWorld::remake(Collider2D& c, const GameObject& o, std::uint64_t transform, Entry& e) {
    c.swept_ = true;
    SweptCollider& now = c.now_;
    if (transform != c.shapeOfTransform_ || (c.pending_ & Collider2D::kReshaped)) {
        const std::uint64_t linear = o.linearVersion();
        if (linear == c.shapeOfLinear_ && !(c.pending_ & Collider2D::kReshaped)) {
            // Moved only (most colliders that change do just that).
            const Transform2D w = o.worldTransform();
            now.shape.center = {c.turnedOffset_.x + w.tx, c.turnedOffset_.y + w.ty};
        } else {
            reshape(c, linear);
        }
        c.shapeOfTransform_ = transform;
        const Bounds b = now.shape.bounds();
        now.minX = b.min().x;
        now.maxX = b.max().x;
    }
    c.pending_ = 0;
    const auto layer = c.layer_;
    if (layer != now.layer && c.touching_) relayered_.push_back(&c);
    now.layer = layer;
    now.trigger = c.isTrigger_;
    c.group_ = static_cast<std::uint8_t>(layer * 2 + (now.trigger ? 1 : 0));
    ++changedCount_;
    e.minX = now.minX;
    e.maxX = now.maxX;
    e.shape = now.shape;
    e.unseen = static_cast<std::int32_t>(c.touching_);
    e.changed = true;
}

PhysicsWorld::Entry PhysicsWorld::entryOf(Collider2D& c) {
    Entry e{};
    e.object = &c.gameObject();
    e.collider = &c;
    e.rank = c.rank_;
    return e;
}

void PhysicsWorld::refreshEntries() {
    // Last step's entries, group by group in their order; those no longer
    // taking part go, and their pairs are looked at again (they should have
    // ended already). An entry whose collider changed in nothing is left as
    // it is; one whose layer or trigger changed moves to its new group.
    changedCount_ = 0;
    retested_.clear();
    relayered_.clear();
    regrouped_.clear();
    const bool layersChanged = layersChanged_;
    for (std::uint64_t left = presentGroups_; left; left &= left - 1) {
        const auto g = static_cast<std::uint8_t>(std::countr_zero(left));
        std::vector<Entry>& group = groups_[g];
        Entry* const entries = group.data();
        std::size_t kept = 0;
        const std::size_t count = group.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries[i];
            Collider2D* c = e.collider;
            if (!c) continue;
            if (!c->isActiveAndEnabled()) {
                c->swept_ = false;
                if (c->touching_) retested_.push_back(c);  // its pairs, if any, end
                continue;
            }
            const std::uint64_t transform = e.object->transformVersion();
            if (transform == c->shapeOfTransform_ && c->pending_ == 0 && !layersChanged) {
                e.changed = false;
                e.unseen = 0;
            } else {
                remake(*c, *e.object, transform, e);
                if (c->group_ != g) {
                    regrouped_.push_back(e);  // joins its new group after this pass
                    continue;
                }
            }
            if (kept != i) entries[kept] = e;
            ++kept;
        }
        group.resize(kept);
    }
    for (const Entry& e : regrouped_) {
        groups_[e.collider->group_].push_back(e);
        presentGroups_ |= std::uint64_t{1} << e.collider->group_;
    }
    for (Collider2D* c : joining_) {
        if (!c) continue;
        c->joining_ = false;
        if (c->swept_ || !c->isActiveAndEnabled()) continue;
        Entry e = entryOf(*c);
        remake(*c, *e.object, e.object->transformVersion(), e);
        groups_[c->group_].push_back(e);
        presentGroups_ |= std::uint64_t{1} << c->group_;
    }
    joining_.clear();
    for (std::uint64_t left = presentGroups_; left; left &= left - 1)
        if (groups_[std::countr_zero(left)].empty()) presentGroups_ &= ~(left & -left);
}

void PhysicsWorld::sortEntries() {
    for (std::uint64_t left = presentGroups_; left; left &= left - 1) sortGroup(groups_[std::countr_zero(left)]);
}

void PhysicsWorld::sortGroup(std::vector<Entry>& group) {
    // Nearly sorted from last step: an insertion sort, unless so much moved
    // (newcomers, a shuffle) that a full sort is cheaper. Ties may fall
    // either way: the sweep meets the same pairs whatever their order.
    auto before = [](const Entry& a, const Entry& b) { return a.minX < b.minX; };
    const std::size_t n = group.size();
    std::size_t budget = 2 * n + 32;  // element moves still allowed
    for (std::size_t i = 1; i < n; ++i) {
        if (!before(group[i], group[i - 1])) continue;
        const Entry moving = group[i];
        std::size_t j = i;
        do {
            group[j] = group[j - 1];
            --j;
        } while (j > 0 && before(moving, group[j - 1]));
        group[j] = moving;
        if (i - j > budget) {
            std::sort(group.begin(), group.end(), before);
            return;
        }
        budget -= i - j;
    }
}

// The sweep's state kept in locals of its own: no store of its loop (seen
// bits, counts, keys) can change them, so nothing is loaded again.
struct PhysicsWorld::SweepPass {
    Cell* cells;
    std::size_t rowWords;
    std::size_t* seenWords;  // room for every listed pair
    std::size_t seenCount;
    std::vector<std::uint64_t>& found;

    // A pair is met once, by its earlier entry (in x order), which sweeps
    // past the later ones up to its right edge.
    void within(std::vector<Entry>& group) {
        Entry* const end = group.data() + group.size();
        for (Entry* p = group.data(); p != end; ++p) against(*p, p + 1, end);
    }
    // The same for the pairs of two groups: the two lists merged by x order
    // (of two entries at the same x either may come first: the pair is met
    // once all the same).
    void between(std::vector<Entry>& first, std::vector<Entry>& second) {
        Entry *p = first.data(), *q = second.data();
        Entry* const pEnd = p + first.size();
        Entry* const qEnd = q + second.size();
        while (p != pEnd && q != qEnd) {
            if (p->minX <= q->minX) {
                Entry& a = *p++;
                against(a, q, qEnd);
            } else {
                Entry& b = *q++;
                against(b, p, pEnd);
            }
        }
    }
    // `a` against the entries from `k` on that start within its reach: all
    // of them when it changed (most do), else only the changed ones.
    void against(Entry& a, Entry* k, Entry* end) {
        const float reach = a.maxX;
        if (a.changed) {
            for (; k != end && k->minX <= reach; ++k) consider(a, *k);
        } else {
            for (; k != end && k->minX <= reach; ++k)
                if (k->changed) consider(a, *k);
        }
    }
    void consider(Entry& a, Entry& b) {
        // Their layers may touch and one is a trigger: the sweep's groups saw
        // to it; and they overlap on x: the sweep met them so. Few share an
        // object.
        if (!a.shape.overlaps(b.shape) || a.object == b.object) return;
        const std::uint32_t o = std::min(a.rank, b.rank), n = std::max(a.rank, b.rank);
        const std::size_t word = std::size_t{o} * rowWords + (n >> 6);
        Cell& cell = cells[word];
        const std::uint64_t bit = bitOf(n);
        if (cell.pairs & bit) {
            if (!cell.seen) seenWords[seenCount++] = word;
            cell.seen |= bit;
            --a.unseen;
            --b.unseen;
        } else {
            found.push_back(keyOf(o, n));
        }
    }
};

void PhysicsWorld::findTouching() {
    // Only pairs with a changed side can start or end: a pair of two
    // unchanged colliders is listed already or stays apart. A listed pair
    // found touching is only marked seen; found_ gets the new pairs (in any
    // order: they are sorted after).
    found_.clear();
    seenCount_ = 0;
    if (changedCount_ == 0) return;
    // Only groups that can pair are swept against each other: most colliders
    // share the x range of many they can never touch (a weapon of one side
    // and the bodies of its own side, two bodies, two areas).
    if (groupsStale_) makePartnerGroups();
    if (seenWords_.size() < contactCount_) seenWords_.resize(contactCount_);
    SweepPass pass{cells_.data(), rowWords_, seenWords_.data(), 0, found_};
    for (std::uint64_t left = presentGroups_; left; left &= left - 1) {
        const int g = std::countr_zero(left);
        // Each pair of groups once, from the lower one.
        for (std::uint64_t with = partnerGroups_[g] & left; with; with &= with - 1) {
            const int h = std::countr_zero(with);
            if (h == g)
                pass.within(groups_[g]);
            else
                pass.between(groups_[g], groups_[h]);
        }
    }
    seenCount_ = pass.seenCount;
    sortKeys();
}

// Groups g and h pair when their layers may touch and one is of triggers.
void PhysicsWorld::makePartnerGroups() {
    static_assert(kGroups == 2 * Collider2D::kLayers);
    groupsStale_ = false;
    for (int g = 0; g < kGroups; ++g) {
        std::uint64_t with = 0;
        for (int h = 0; h < kGroups; ++h)
            if (layersCollide(g >> 1, h >> 1) && !layersSilent(g >> 1, h >> 1) && ((g | h) & 1))
                with |= std::uint64_t{1} << h;
        partnerGroups_[static_cast<std::size_t>(g)] = with;
    }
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
    // Ends: the listed pairs of the colliders tested again that were not
    // seen. Then the stays heard are looked up again where layers changed,
    // and the new pairs start; the pairs to call on are read off the
    // matrices while dispatching.
    ends_.clear();
    calls_.clear();
    endKeys_.clear();
    // Only a collider with a pair not found again has ends to look for: the
    // sweep meets each pair once, so one whose pairs were all seen (or that
    // has none) has no end. The others look at their rows.
    if (changedCount_)
        for (std::uint64_t left = presentGroups_; left; left &= left - 1)
            for (const Entry& e : groups_[static_cast<std::size_t>(std::countr_zero(left))])
                if (e.unseen > 0) retested_.push_back(e.collider);
    for (const Collider2D* c : retested_) retestedBits_[c->rank_ >> 6] |= bitOf(c->rank_);
    for (const Collider2D* c : retested_) findEnds(*c);
    for (const Collider2D* c : retested_) retestedBits_[c->rank_ >> 6] = 0;
    for (std::size_t k = 0; k < seenCount_; ++k) cells_[seenWords_[k]].seen = 0;
    seenCount_ = 0;
    takeEnds();
    if (staysChanged_)
        rehearAllStays();
    else
        for (const Collider2D* c : relayered_) rehearStays(*c);
    for (std::uint64_t key : found_) {
        Collider2D* a = colliders_[olderOf(key)];
        Collider2D* b = colliders_[newerOf(key)];
        ++a->touching_;
        ++b->touching_;
        list(key, staysHeard(*a, *b));
        calls_.push_back({key});
    }
    layersChanged_ = false;
    staysChanged_ = false;
}

// The pairs of `c` (tested again) not seen this step, into endKeys_. A pair
// of two colliders that both look is the older's to look at (the others'
// pairs were all seen).
void PhysicsWorld::findEnds(const Collider2D& c) {
    const std::uint32_t r = c.rank_;
    const std::size_t row = std::size_t{r} * rowWords_;
    forEachPairWord(r, 0, [&](std::size_t w) {
        const std::uint64_t bits = cells_[row + w].pairs;
        const std::uint64_t older = w < (r >> 6) ? ~std::uint64_t{0} : w > (r >> 6) ? 0 : bitOf(r) - 1;
        for (std::uint64_t gone = bits & ~older & ~cells_[row + w].seen; gone; gone &= gone - 1)
            endKeys_.push_back(
                keyOf(r, static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(gone)))));
        for (std::uint64_t left = bits & older & ~retestedBits_[w]; left; left &= left - 1) {
            const auto o = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(left)));
            if (!(cells_[bitWord(o, r)].seen & bitOf(r))) endKeys_.push_back(keyOf(o, r));
        }
    });
}

void PhysicsWorld::takeEnds() {
    std::sort(endKeys_.begin(), endKeys_.end());
    for (std::uint64_t key : endKeys_) {
        Collider2D* a = colliders_[olderOf(key)];
        Collider2D* b = colliders_[newerOf(key)];
        --a->touching_;
        --b->touching_;
        // Turned silent: it goes on unheard, and ends unheard.
        if (!layersSilent(a->now_.layer, b->now_.layer)) ends_.push_back(endOf(key));
        unlist(key);
    }
}

// A listed pair's end as it stands now: both colliders in the world.
PhysicsWorld::End PhysicsWorld::endOf(std::uint64_t key) const {
    Collider2D* a = colliders_[olderOf(key)];
    Collider2D* b = colliders_[newerOf(key)];
    return {key, a, b, a->handle_, b->handle_};
}

void PhysicsWorld::rehearStays(const Collider2D& c) {
    const std::uint32_t r = c.rank_;
    forEachPairWord(r, 0, [&](std::size_t w) {
        for (std::uint64_t bits = cells_[std::size_t{r} * rowWords_ + w].pairs; bits; bits &= bits - 1) {
            const auto p = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            setHeard(keyOfPair(r, p), staysHeard(c, *colliders_[p]));
        }
    });
}

void PhysicsWorld::rehearAllStays() {
    for (const Collider2D* c : colliders_)
        if (c) rehearStays(*c);
}

void PhysicsWorld::dispatch() {
    // The ends, the starts and the heard stays, in pair order. The stays are
    // read off the heard bits a word at a time, rows with none passed over
    // (heardRows_); a pair ended by a callback meanwhile
    // is passed over (no pair is listed while dispatching).
    dispatching_ = true;
    nextEnd_ = 0;
    nextStart_ = 0;
    std::uint64_t pending = pendingKey();
    const std::size_t rowGroups = heardCount_ ? heardRows_.size() : 0;
    for (std::size_t g = 0; g < rowGroups; ++g) {
        for (std::uint64_t rows = heardRows_[g]; rows; rows &= rows - 1) {
            const auto r = static_cast<std::uint32_t>(g * 64 + static_cast<std::size_t>(std::countr_zero(rows)));
            const Cell* row = cells_.data() + std::size_t{r} * rowWords_;  // not remade while dispatching
            // In the world while a pair of the row is listed (each stay asks).
            Collider2D* older = colliders_[r];
            forEachPairWord(r, (r + 1) >> 6, [&](std::size_t w) {  // newer ranks only
                // The common case: no start or end left among this word's
                // pairs (callbacks list none: the step's are all known).
                const auto base = static_cast<std::uint32_t>(w * 64);
                if (pending > keyOf(r, base + 63)) {
                    for (std::uint64_t bits = row[w].heard; bits; bits &= bits - 1)
                        deliverStay(*older, base + static_cast<std::uint32_t>(std::countr_zero(bits)), row[w]);
                    return;
                }
                for (std::uint64_t bits = row[w].heard; bits; bits &= bits - 1) {
                    const auto n =
                        static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                    const std::uint64_t key = keyOf(r, n);
                    if (pending <= key) {
                        if (pending < key) {
                            deliverUntil(key);
                            pending = pendingKey();
                        }
                        if (pending == key && nextStart_ < calls_.size() && calls_[nextStart_].key == key) {
                            deliverStart(calls_[nextStart_++]);  // its stays are heard, but it starts
                            pending = pendingKey();
                            continue;
                        }
                    }
                    deliverStay(*older, n, row[w]);
                }
            });
        }
    }
    deliverUntil(kNone);
    dispatching_ = false;
    ends_.clear();
    calls_.clear();
}

std::uint64_t PhysicsWorld::pendingKey() const {
    const std::uint64_t end = nextEnd_ < ends_.size() ? ends_[nextEnd_].key : kNone;
    const std::uint64_t start = nextStart_ < calls_.size() ? calls_[nextStart_].key : kNone;
    return std::min(end, start);
}

// Delivers the ends and the starts before `key`, in pair order.
void PhysicsWorld::deliverUntil(std::uint64_t key) {
    for (;;) {
        const std::uint64_t end = nextEnd_ < ends_.size() ? ends_[nextEnd_].key : kNone;
        const std::uint64_t start = nextStart_ < calls_.size() ? calls_[nextStart_].key : kNone;
        if (std::min(end, start) >= key) return;
        if (end < start) {
            End& e = ends_[nextEnd_++];
            if (e.gone) continue;  // sent already by endContacts
            e.gone = true;
            deliverEnd(e);
        } else {
            deliverStart(calls_[nextStart_++]);
        }
    }
}

void PhysicsWorld::endContacts(Collider2D& c) {
    if (c.serial_ == 0) return;
    c.pending_ |= Collider2D::kPairsEnded;
    const bool quiet = scene_->tearingDown();
    // Ends that this step has still to deliver go out now, while `c` exists.
    if (dispatching_) {
        for (std::size_t k = nextEnd_; k < ends_.size(); ++k) {
            End& old = ends_[k];
            if (old.gone || (old.a != &c && old.b != &c)) continue;
            old.gone = true;
            if (!quiet) deliverEnd(old);
        }
    }
    // All of its pairs leave the list at once (its row holds them in pair
    // order), then their ends go out; a callback may end further contacts,
    // which are gone already.
    if (c.touching_ == 0) return;
    // The scratch list is shared with nested calls: each uses its own tail.
    const std::size_t base = ended_.size();
    const std::uint32_t r = c.rank_;
    forEachPairWord(r, 0, [&](std::size_t w) {
        for (std::uint64_t bits = cells_[std::size_t{r} * rowWords_ + w].pairs; bits; bits &= bits - 1) {
            const auto p = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            const std::uint64_t key = keyOfPair(r, p);
            End end = endOf(key);
            // A pair starting this step: its sides heard what went out so far.
            if (!calls_.empty()) {
                auto it = std::lower_bound(calls_.begin(), calls_.end(), key,
                                           [](const Call& k, std::uint64_t sought) { return k.key < sought; });
                if (it != calls_.end() && it->key == key) {
                    end.announcedFirst = it->announcedFirst;
                    end.announcedSecond = it->announcedSecond;
                }
            }
            --end.a->touching_;
            --end.b->touching_;
            unlist(key);
            ended_.push_back(end);
        }
    });
    const std::size_t end = ended_.size();
    for (std::size_t k = base; k < end && !quiet; ++k) {
        End contact = ended_[k];  // a nested call may grow the list
        deliverEnd(contact);
    }
    ended_.resize(base);
}

// notify<H> for the hot path, calling on only the components that may
// listen (most components never listen to most kinds of contact).
template <int H>
inline void PhysicsWorld::tell(Collider2D& self, Collider2D& other) {
    constexpr Hook hook = static_cast<Hook>(H);
    GameObject& o = self.gameObject();
    if (!mayHear<hook>(o)) return;
    // The common case in line (stays come by the hundred a step): the
    // listeners are known for this many components and one is left, still
    // listening.
    const auto& comps = o.components();
    const std::uint32_t listeners = self.listeners_[H];
    if (self.listenersOf_ == comps.size() && listeners && !(listeners & (listeners - 1))) {
        Component& c = *comps[static_cast<std::size_t>(std::countr_zero(listeners))];
        if (!(c.ignoredContacts() & ignoreBit(hook))) {
            hear<hook>(c, other);
            return;
        }
    }
    tellComponents<H>(self, other);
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
    if (listeners & (listeners - 1)) {
        tellListeners<hook>(comps, listeners, other);
        return;
    }
    // The common case: one listener left, called last (no loop to keep).
    if (!listeners) return;
    Component& c = *comps[static_cast<std::size_t>(std::countr_zero(listeners))];
    if (c.ignoredContacts() & ignoreBit(hook))
        listeners = 0;
    else
        hear<hook>(c, other);
}

// Each side is told only while the pair still touches: a callback of the
// first side may have switched the pair off (its ends went out then). A
// listed pair has both colliders in the world, active and enabled: a
// collider switched off ends its contacts at once.
void PhysicsWorld::deliverStart(Call& k) {
    if (!listed(k.key)) return;
    assert(colliders_[olderOf(k.key)]->isActiveAndEnabled() && colliders_[newerOf(k.key)]->isActiveAndEnabled());
    k.announcedFirst = true;
    tell<kEnter>(*colliders_[olderOf(k.key)], *colliders_[newerOf(k.key)]);
    if (!listed(k.key)) return;
    k.announcedSecond = true;
    tell<kEnter>(*colliders_[newerOf(k.key)], *colliders_[olderOf(k.key)]);
}

// `cell` is the pair's word in the older's row.
inline void PhysicsWorld::deliverStay(Collider2D& a, std::uint32_t newer, const Cell& cell) {
    if (!(cell.pairs & bitOf(newer))) return;
    Collider2D& b = *colliders_[newer];
    tellStay(a, b);
    if (cell.pairs & bitOf(newer)) tellStay(b, a);
}

// tell<kStay> as the collider last worked it out: the common cases (nobody
// hears, or one component does) take one test each. The collider is in a
// pair, so its object is active and not destroyed.
inline void PhysicsWorld::tellStay(Collider2D& self, Collider2D& other) {
    if (Component* c = self.stayHearer_) {
        assert(c->isActiveAndEnabled() && !(c->ignoredContacts() & Component::kIgnoresStay));
        c->onTriggerStay(other);
    } else if (self.stayHearing_ != Collider2D::StayHearing::None) {
        tellStayAfterLooking(self, other);
    }
}

[[gnu::noinline]] void PhysicsWorld::tellStayAfterLooking(Collider2D& self, Collider2D& other) {
    using Hearing = Collider2D::StayHearing;
    if (self.stayHearing_ == Hearing::Unknown) self.learnStayHearer();
    if (self.stayHearer_)
        tellStay(self, other);
    else if (self.stayHearing_ == Hearing::Several)
        tell<kStay>(self, other);
}

void PhysicsWorld::deliverEnd(const End& k) {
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
