#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/ColliderHandle.h"
#include "engine/ColliderShape.h"
#include "engine/Math.h"
#include "engine/SceneSystem.h"
#include "engine/SweptCollider.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The scene's trigger physics, stepped in Phase::Physics:
//  1. every active rigid body is integrated (registration order);
//  2. the colliders of active objects are swept along x (sorted by their
//     left edge; last step's order is kept and touched up, so a field that
//     barely moved sorts in linear time) to find overlapping pairs, each
//     group of colliders (by layer and trigger) only against the groups it
//     can pair with;
//  3. each pair gets one callback per step, pairs in order of
//     (older collider, newer collider): start when new, stay while it lasts,
//     end when it stops. Within a pair the older collider's object hears
//     first. Pairs of two colliders on the same object, or of two
//     non-triggers, are not reported; nor are the stays of layer pairs
//     whose stays are switched off (setLayerStays), nor anything of the
//     pairs of silent layers (setLayerSilent).
// The list of pairs is kept from step to step: only the pairs of colliders
// that changed since the last step (moved, reshaped, switched layer or
// trigger, joined, or had their contacts ended) are tested again; a pair of
// two unchanged colliders stays as it was.
// A collider switched off (itself, its object, or by destruction) ends its
// contacts at once, both sides hearing the end. A side hears an end only
// after it heard the start (a callback may switch a pair off mid-step).
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Physics;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }

    // The layer matrix: whether colliders on layers a and b can touch (both
    // ways at once). Every pair of layers can at first. A pair that may no
    // longer touch ends at the next step.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (layerMasks_[a] >> b) & 1u; }
    // Whether the pairs of layers a and b hear stay callbacks (both ways at
    // once; all of them do at first). Such a pair still starts and ends as
    // usual, only its stays are not sent to either side: for layers where
    // no component on either side acts on a stay, so each step need not
    // call every component of both objects for nothing.
    void setLayerStays(int a, int b, bool heard);
    bool layerStaysHeard(int a, int b) const { return (stayMasks_[a] >> b) & 1u; }
    // Whether the pairs of layers a and b (that may touch) are silent: such
    // a pair is followed as if it were tracked, but sends no callback at
    // all and costs nothing while its colliders keep their layers: for
    // layers where nothing acts on a start, a stay or an end. Every
    // callback is judged by the layers as the step took them: a collider
    // moved onto a layer where a silent pair it was in becomes heard finds
    // that pair started already at the next step (no start; its stays heard
    // from that step on), if it touched at the last step's shapes and
    // neither collider was switched off since; a pair whose layers turn
    // silent leaves at the next step without an end. The same holds for a
    // change of this matrix (or the collision one) later: listed pairs
    // turned silent leave without an end, silent pairs turned heard are
    // taken over as started.
    void setLayerSilent(int a, int b, bool silent);
    bool layersSilent(int a, int b) const { return ((silentMasks_[a] & layerMasks_[a]) >> b) & 1u; }

    void step() override;
    // One step of `dt` seconds (step() uses the engine's fixed deltaTime).
    void simulate(float dt);
    void onObjectDestroyed(GameObject& object) override;

    // Registered colliders in registration order (null entries are gaps).
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    static ColliderHandle handleOf(const Collider2D& c);
    Collider2D* resolve(ColliderHandle h) const;
    // Number of pairs touching: those of the last step, less any ended since
    // (silent pairs are not counted; one taken up as heard counts from the
    // step that takes up its collider's new layer).
    std::size_t contactCount() const { return contactCount_; }
    bool touching(const Collider2D& a, const Collider2D& b) const;

    // Called by the components themselves.
    void add(Collider2D& c);
    // A collider that may have come to take part (switched on).
    void join(Collider2D& c);
    // A collider that changed layer (its silent pairs may become heard).
    void relayer(Collider2D& c);
    void remove(Collider2D& c);
    void add(Rigidbody2D& b);
    void remove(Rigidbody2D& b);
    void endContacts(Collider2D& c);

private:
    struct Slot {
        Collider2D* collider = nullptr;
        std::uint32_t generation = 0;
    };
    // A pair starting this step. Each side hears an end only if it heard the start (a callback may
    // switch the pair off before the other side hears it); pairs listed
    // before this step were heard by both sides.
    struct Call {
        std::uint64_t key = 0;
        bool announcedFirst = false;
        bool announcedSecond = false;
    };
    // An end to deliver: by handles, as a side may leave the world first.
    struct End {
        std::uint64_t key = 0;
        Collider2D* a = nullptr;  // for matching only: may be gone
        Collider2D* b = nullptr;
        ColliderHandle handleA;
        ColliderHandle handleB;
        bool announcedFirst = true;
        bool announcedSecond = true;
        bool gone = false;  // sent already (endContacts sends a side's ends at once)
    };
    // A sweep entry: a collider taking part, by its extent on x, with all
    // a pair test reads of it (one cache line), copied from the collider as
    // the step takes it in: the sweep's loop touches no collider.
    struct alignas(64) Entry {
        float minX;
        float maxX;
        ColliderShape shape;       // the collider's now_.shape
        const GameObject* object;  // pairs of one object are not reported
        Collider2D* collider;      // null once removed from the world
        std::uint32_t rank;        // the collider's, renewed as ranks close up
        // How many of its listed pairs this step's sweep has not found
        // touching (yet): its collider's touching_ as the step takes in an
        // entry that changed, then counted down; it looks for ends while
        // above 0. 0 for one unchanged: it never looks (counted down, it
        // only goes below 0).
        std::int32_t unseen;
        bool changed;  // its pairs are tested again this step
    };
    struct SweepPass;

    void integrate(float dt);
    void adoptPairs();
    void adoptPairsOf(Collider2D& c);
    void refreshEntries();
    void remake(Collider2D& c, const GameObject& o, std::uint64_t transform, Entry& e);
    Entry entryOf(Collider2D& c);
    static void reshape(Collider2D& c, std::uint64_t linear);
    void sortEntries();
    static void sortGroup(std::vector<Entry>& group);
    void findTouching();
    void makePartnerGroups();
    void sortKeys();
    void mendContacts();
    void findEnds(const Collider2D& c);
    void takeEnds();
    void rehearStays(const Collider2D& c);
    void rehearAllStays();
    void prepareMatrix();
    void remakeMatrix(std::size_t ranks, const std::vector<std::uint32_t>* newRanks);
    // The pair matrix: row r, bit c is set for each listed pair of ranks r
    // and c (older or newer: each pair is marked in the rows of both).
    std::size_t bitWord(std::uint32_t row, std::uint32_t column) const { return row * rowWords_ + (column >> 6); }
    void markPair(std::uint32_t row, std::uint32_t column);
    void clearPair(std::uint32_t row, std::uint32_t column);
    template <class F>
    void forEachPairWord(std::uint32_t row, std::size_t from, F&& f) const;
    static std::uint64_t bitOf(std::uint32_t column) { return std::uint64_t{1} << (column & 63); }
    static std::uint32_t olderOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
    static std::uint32_t newerOf(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
    bool listed(std::uint64_t key) const {
        return cells_[bitWord(olderOf(key), newerOf(key))].pairs & bitOf(newerOf(key));
    }
    bool heard(std::uint64_t key) const {
        return cells_[bitWord(olderOf(key), newerOf(key))].heard & bitOf(newerOf(key));
    }
    void list(std::uint64_t key, bool staysHeard);
    void unlist(std::uint64_t key);
    void setHeard(std::uint64_t key, bool on);
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    // A pair's place in pair order, by the ranks of its colliders.
    static std::uint64_t keyOf(std::uint32_t older, std::uint32_t newer) { return std::uint64_t{older} << 32 | newer; }
    static std::uint64_t keyOfPair(std::uint32_t r, std::uint32_t s) { return r < s ? keyOf(r, s) : keyOf(s, r); }
    bool staysHeard(const Collider2D& a, const Collider2D& b) const;
    End endOf(std::uint64_t key) const;
    std::uint64_t pendingKey() const;
    void deliverUntil(std::uint64_t key);
    void deliverStart(Call& k);
    struct Cell;
    void deliverStay(Collider2D& older, std::uint32_t newer, const Cell& cell);
    template <int H>
    static void tell(Collider2D& self, Collider2D& other);
    template <int H>
    static void tellComponents(Collider2D& self, Collider2D& other);
    static void tellStay(Collider2D& self, Collider2D& other);
    static void tellStayAfterLooking(Collider2D& self, Collider2D& other);
    void deliverEnd(const End& k);
    void compact();
    void dispatch();

    Scene* scene_;
    Vec2 gravity_ = kDefaultGravity;
    std::uint64_t nextSerial_ = 1;
    std::array<std::uint32_t, 32> layerMasks_;
    std::array<std::uint32_t, 32> stayMasks_;
    std::array<std::uint32_t, 32> silentMasks_{};
    // The silent pairs (silent and colliding) as the last step took them:
    // the pairs it followed without listing. Taken again at each step after
    // a matrix changed (layersChanged_).
    std::array<std::uint32_t, 32> stepSilent_{};
    std::array<std::uint32_t, 32> silentPairMasks() const {
        std::array<std::uint32_t, 32> m;
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = silentMasks_[i] & layerMasks_[i];
        return m;
    }
    bool anySilent_ = false;
    // The layer matrices changed since the last step: every collider's pairs
    // are tested again (collisions), or every pair's stays looked up again.
    bool layersChanged_ = false;
    bool staysChanged_ = false;
    // By registration order, with gaps until the next step closes them up;
    // a collider's index is its rank.
    std::vector<Collider2D*> colliders_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Rigidbody2D*> bodies_;
    // The pairs touching, kept from step to step as three bit matrices of
    // matrixRanks_ rows of as many bits (rowWords_ words a row; the words of
    // the three for a row and word sit side by side in cells_), made again
    // when ranks close up or outgrow them: `pairs` has each listed pair in
    // the rows of both its colliders, so a collider's row holds all its
    // pairs in pair order; `heard` (row older, bit newer) the listed pairs
    // whose stays are heard (set as a pair starts, looked up again for the
    // pairs of a collider that changed layer, and for all pairs when the
    // stays matrix changed or ranks closed up), heardInRow_ how many a row
    // holds; `seen` (row older, bit newer) the listed pairs found touching
    // this step, all clear again once mended (seenWords_ lists the words
    // set). Pair order is row-major order of (older, newer).
    // busyWords_ has summaryWords_ words a row, bit w set while word w of
    // the row holds a pair (kept by markPair and clearPair): a walk of a row
    // visits only its words in use, not all rowWords_ of them. The same
    // words cover the row's heard and seen bits, each a subset of its pairs.
    std::size_t matrixRanks_ = 0;
    std::size_t rowWords_ = 0;
    std::size_t summaryWords_ = 0;
    // A pair's bits in the three matrices share a cache line.
    struct Cell {
        std::uint64_t pairs = 0;
        std::uint64_t heard = 0;
        std::uint64_t seen = 0;
    };
    std::vector<Cell> cells_;
    std::vector<std::uint64_t> busyWords_;
    std::vector<std::uint32_t> heardInRow_;
    std::vector<std::uint64_t> heardRows_;  // bit r set while heardInRow_[r] is not 0
    std::size_t contactCount_ = 0;
    std::size_t heardCount_ = 0;
    // Colliders that may have come to take part since the last step (made
    // or switched on); those already swept or not taking part are skipped.
    std::vector<Collider2D*> joining_;
    // Colliders swept at the last step that changed layer since (between
    // steps or while dispatching), or on a layer of a silent pair turned
    // heard: before any entry is remade, the silent pairs they were in that
    // are heard now are listed.
    std::vector<Collider2D*> relayering_;
    // The sweep's entries by group (layer * 2, plus 1 for triggers), each
    // group kept in last step's order of x: a collider's entry is made when
    // it joins, refreshed every step, moved when its layer or trigger
    // changes, dropped when it stops taking part or leaves the world.
    // presentGroups_ has a bit for each group not empty as the step sweeps.
    // partnerGroups_[g] has a bit for each group that can pair with g, made
    // again after the layer matrix changed (groupsStale_).
    static constexpr int kGroups = 2 * 32;
    std::array<std::vector<Entry>, kGroups> groups_;
    std::uint64_t presentGroups_ = 0;
    std::array<std::uint64_t, kGroups> partnerGroups_{};
    bool groupsStale_ = true;
    // Scratch reused every step.
    // Keys of the new pairs (not listed) found touching this step, sorted.
    std::vector<std::uint64_t> found_;
    std::vector<std::uint64_t> sorted_;  // sortKeys' scratch
    std::vector<std::uint32_t> byRank_;
    // Colliders whose pairs were tested again and that may have ends: a
    // listed pair not found again (taken from the entries as the step mends).
    std::vector<Collider2D*> retested_;
    std::vector<std::uint64_t> retestedBits_;  // by rank, those that look for ends, while mending
    std::vector<Collider2D*> relayered_;       // colliders that changed layer
    std::vector<Entry> regrouped_;             // remade entries that move to another group
    std::vector<std::uint64_t> endKeys_;
    // The words of cells_ with seen bits set this step, the first seenCount_
    // of it: never more than the pairs listed (each such word holds one).
    std::vector<std::size_t> seenWords_;
    std::size_t seenCount_ = 0;
    std::vector<Call> calls_;       // this step's starts, sorted; sent in dispatch
    std::vector<End> ends_;         // pairs ended this step, sorted; sent in dispatch
    std::vector<End> ended_;        // endContacts' pairs, nested calls stacked
    std::size_t changedCount_ = 0;  // entries changed this step
    std::size_t nextEnd_ = 0;       // next of ends_ to deliver while dispatching
    std::size_t nextStart_ = 0;     // next of calls_ to deliver while dispatching
    bool dispatching_ = false;
    bool holes_ = false;
};

}  // namespace engine
