#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/core/Const.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

namespace Unit {
class UnatB;
}

// One side's fighting objects ("ally" or "enemy") ordered by local x, so an
// opponent search is a binary search plus a short walk ahead instead of a
// scan of the whole side. It answers exactly what a scan of the side's
// find-by-tag list would: the nearest candidate ahead, a tie going to the
// one listed first (creation order). The battle controller feeds it the
// field's objects, where every base and unit stands.
//
// What keeps it true:
// - Members: taken afresh from the field (Sync) after MarkDirty: at set-up,
//   when a unit changes sides, or when anything else changes who is on a
//   side. A placed unit is added (Add), a member switched off or destroyed
//   is dropped (Remove: the scene tells SearchRefresh). Between those, a
//   search still asks each would-be answer whether it is active, carries the
//   side's tag and is not being destroyed.
// - Places: each entry holds its object's local position, read again after
//   MarkMoved (every frame, once the tweens have moved things) and after
//   Told, when a member moves its own object (a unit tells once per frame
//   step, after its depth write and its walk). A told move is only noted:
//   the places told of are read, and the order by x mended in one pass, when
//   the side is next searched or changed. The units of a side mostly step one
//   after another while only the other side is searched, so one pass serves
//   many moves. Nothing else moves a member's object (its clips animate its
//   parts only), so its place read then is the one it had when it told.
class TargetIndex {
public:
    // Which way is "ahead" for searches of this side: candidates of "ally"
    // lie ahead at larger x, candidates of "enemy" at smaller x.
    TargetIndex(std::string_view tag, bool aheadIsLarger)
        : kind_(Const::KindOfTag(tag)), aheadIsLarger_(aheadIsLarger) {}

    bool stale() const { return dirty_ || moved_; }
    bool dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }
    void MarkMoved() { moved_ = true; }
    // Takes the side's members afresh: every active object with the tag, in
    // creation order. When they are the same objects as before, only their
    // positions are read again and the order is mended in place.
    void Sync(const std::vector<engine::GameObject*>& members);
    // Reads every entry's position again (after MarkMoved, members unchanged).
    void Refresh();
    // A new member (placed on the field): it joins at its place in the order.
    void Add(engine::GameObject& object);
    // A member switched off or going away. False when it is not an entry.
    bool Remove(const engine::GameObject& object);
    // A member moved its own object: its position is read again and the entry
    // steps to its place. False when the object is not an entry of this side.
    bool Moved(const engine::GameObject& object);
    // The object with this handle index moved itself: its place is read, and
    // its entry steps to its place, before the next search. Nothing happens
    // for an object that is no entry of this side (then or by then).
    // A side that nobody searches for a while (no opponent on the field)
    // would note moves without end: past one per entry, reading every place
    // afresh (Refresh) gives the same order and costs no more.
    void Told(std::uint32_t handleIndex) {
        if (toldMoved_.size() > entries_.size()) {
            toldMoved_.clear();
            moved_ = true;
            return;
        }
        toldMoved_.push_back(handleIndex);
    }

    // Both answers of one pass: the nearest in reach and the nearest ahead
    // (each none with the largest float when there is none).
    struct Both {
        engine::GameObject* inReach = nullptr;
        float reachDistance = 0.0f;
        engine::GameObject* nearest = nullptr;
        float nearestDistance = 0.0f;
    };
    // Without reach: the nearest candidate ahead (FindEnemy). With reach: the
    // nearest ahead whose distance is strictly below its circle collider's
    // radius plus range (CanAttack).
    engine::GameObject* Nearest(engine::Vec3 position, bool reach, float range, float& nearDistance) {
        const Both b = Search(position, range, reach, !reach);
        nearDistance = reach ? b.reachDistance : b.nearestDistance;
        return reach ? b.inReach : b.nearest;
    }
    // Both answers from one pass, each exactly as its own Nearest call would give it.
    // `start`, when given, is where the caller's last search began its walk
    // along the entries; it is updated for the next one. Only a first guess,
    // checked before use (else the place is looked up), so it can never
    // change an answer; a unit searching every frame from nearly the same
    // place saves the lookup.
    Both NearestBoth(engine::Vec3 position, float range, std::uint32_t* start = nullptr) {
        return Search(position, range, true, true, start);
    }

    std::size_t size() const { return entries_.size() + wide_.size(); }

private:
    // The object's local position as last read (see Places above): its x
    // orders the entries, and distances are worked out from it without
    // touching the object. Everything else a search decides on (being
    // active, the tag, the unit's mode, the collider's radius) is read from
    // the object when the candidate could win, so it cannot go stale.
    struct Entry {
        engine::Vec3 at;
        std::uint32_t handleIndex;
        std::uint64_t order;  // creation order: the find-by-tag order
        engine::GameObject* object;
        const engine::CircleCollider2D* collider;
    };
    struct Pick {
        const Entry* entry;
        float distance;
    };
    // One pass outward from position; a search not asked for starts closed.
    template <bool AheadIsLarger>
    Both Walk(engine::Vec3 position, float range, bool reachAsked, bool anyAsked, std::uint32_t* start) const;
    Both Search(engine::Vec3 position, float range, bool reachAsked, bool anyAsked, std::uint32_t* start = nullptr) {
        if (!toldMoved_.empty()) Settle();
        return aheadIsLarger_ ? Walk<true>(position, range, reachAsked, anyAsked, start)
                              : Walk<false>(position, range, reachAsked, anyAsked, start);
    }
    bool Eligible(const Entry& e) const;
    Entry MakeEntry(engine::GameObject& o);
    void Rebuild(const std::vector<engine::GameObject*>& members);
    void Reslot(std::uint32_t from);
    // Reads the places told of (Told) and mends the order.
    void Settle();
    // Steps the entry at i, known to belong before the entry at i - 1, down
    // to its place in the order; the entries it passes move one slot up.
    void StepDown(std::uint32_t i);
    struct Parts {
        std::uint32_t generation = 0;
        const engine::CircleCollider2D* collider = nullptr;
        const Unit::UnatB* unit = nullptr;
    };
    // The components a search reads, looked up once per object.
    const Parts& PartsOf(const engine::GameObject& o);
    bool IsWide(const Entry& e) const;

    Const::TagKind kind_;  // the side's tag
    bool aheadIsLarger_;
    bool dirty_ = true;
    bool moved_ = false;
    float maxRadius_ = 0.0f;
    float maxWideRadius_ = 0.0f;
    std::vector<Entry> entries_;
    // Candidates wider than kWideRadius (the bases) are looked at on every
    // search, so they do not widen the x window of the reach test for all.
    static constexpr float kWideRadius = 1.0f;
    std::vector<Entry> wide_;
    std::vector<engine::GameObject*> members_;  // creation order, as last synced
    // Handle indices told of since the last Settle; one may be listed twice,
    // and one that is no entry (any more) is passed over.
    std::vector<std::uint32_t> toldMoved_;
    std::vector<Parts> parts_;  // by handle index
    // Slot of each entry by the object's handle index (wide entries are not
    // slotted); valid when the stamp matches, a new stamp each time the
    // slots are laid out afresh.
    struct Slot {
        std::uint32_t stamp = 0;
        std::uint32_t slot = 0;
    };
    std::vector<Slot> slotOf_;
    std::uint32_t stamp_ = 1;
};

}  // namespace Com::Quenby::Ostral
