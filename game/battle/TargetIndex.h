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

// One side's fighting objects ("ally" or "enemy") ordered by local x, so an
// opponent search looks only at candidates near the searcher instead of the
// whole side. It answers exactly what a scan of the side's find-by-tag list
// would: the nearest candidate ahead, a tie going to the one listed first
// (creation order). The battle controller feeds it the field's objects,
// where every base and unit stands.
//
// The order is rebuilt from the scene at the first search after it was
// marked dirty: every frame once the tweens have moved things (see
// SearchRefresh), and whenever a unit is placed. A candidate that moves its
// own object during the frame reports it (Moved), which keeps the order
// without a rebuild.
class TargetIndex {
public:
    // Which way is "ahead" for searches of this side: candidates of "ally"
    // lie ahead at larger x, candidates of "enemy" at smaller x.
    TargetIndex(std::string_view tag, bool aheadIsLarger) : kind_(Const::KindOfTag(tag)), aheadIsLarger_(aheadIsLarger) {}

    bool dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }
    // Takes the side's members afresh: every active object with the tag, in
    // creation order. When they are the same objects as before, only their
    // positions are read again and the order is mended in place.
    void Sync(const std::vector<engine::GameObject*>& members);
    void Moved(const engine::GameObject& object);

    // Without reach: the nearest candidate ahead (FindEnemy). With reach: the
    // nearest ahead whose distance is strictly below its circle collider's
    // radius plus range (CanAttack).
    engine::GameObject* Nearest(engine::Vec3 position, bool reach,
                                float range, float& nearDistance);
    // Both answers from one pass: the nearest in reach and the nearest ahead,
    // each exactly as its own Nearest call would give it.
    struct Both {
        engine::GameObject* inReach = nullptr;
        float reachDistance = 0.0f;
        engine::GameObject* nearest = nullptr;
        float nearestDistance = 0.0f;
    };
    Both NearestBoth(engine::Vec3 position, float range);

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        float x;
        std::uint64_t order;  // creation order: the find-by-tag order
        engine::GameObject* object;
        const engine::CircleCollider2D* collider;
        const void* unit;  // the object's fighting unit, for the destroy test
    };

    struct Best {
        const Entry* entry = nullptr;
        float distance;
        bool searching;  // false once the pass is past anything that could still win
    };
    // One pass outward from position; a search left out starts with searching false.
    void Scan(engine::Vec3 position, float range, Best& reach, Best& any) const;
    void Rebuild(const std::vector<engine::GameObject*>& members);
    void Reslot();
    struct Parts {
        std::uint32_t generation = 0;
        const engine::CircleCollider2D* collider = nullptr;
        const void* unit = nullptr;
    };
    // The components a search reads, looked up once per object.
    const Parts& PartsOf(const engine::GameObject& o);

    Const::TagKind kind_;  // the side's tag
    bool aheadIsLarger_;
    bool dirty_ = true;
    float maxRadius_ = 0.0f;
    std::vector<Entry> entries_;
    // Candidates wider than kWideRadius (the bases) are looked at on every
    // search, so they do not widen the x window of the reach test for all.
    static constexpr float kWideRadius = 1.0f;
    std::vector<Entry> wide_;
    std::vector<engine::GameObject*> members_;  // creation order, as last synced
    std::vector<Parts> parts_;                  // by handle index
    // Slot of each entry by the object's handle index; valid when the stamp matches.
    std::vector<std::uint32_t> slotOf_;
    std::vector<std::uint32_t> stampOf_;
    std::uint32_t stamp_ = 0;
};

}  // namespace Com::Quenby::Ostral
