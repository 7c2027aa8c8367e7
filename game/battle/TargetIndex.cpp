#include "game/battle/TargetIndex.h"

#include <algorithm>
#include <cfloat>

#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "game/core/Const.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral {

namespace {
bool Before(float ax, std::uint64_t ao, float bx, std::uint64_t bo) { return ax != bx ? ax < bx : ao < bo; }
}  // namespace

const TargetIndex::Parts& TargetIndex::PartsOf(const engine::GameObject& o) {
    const engine::ObjectHandle h = o.handle();
    if (h.index >= parts_.size()) parts_.resize(h.index + 64);
    Parts& p = parts_[h.index];
    if (p.generation != h.generation) {
        p.generation = h.generation;
        p.collider = o.getComponent<engine::CircleCollider2D>();
        p.unit = o.getComponent<Unit::UnatB>();
    }
    return p;
}

void TargetIndex::Sync(const std::vector<engine::GameObject*>& members) {
    dirty_ = false;
    if (members != members_) {
        Rebuild(members);
        return;
    }
    // Same members: positions only. The order is nearly right (units move a
    // little per frame), so an insertion pass mends it in about linear time.
    for (Entry& e : entries_) e.x = e.object->localPosition().x;
    for (Entry& e : wide_) e.x = e.object->localPosition().x;
    bool reordered = false;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        if (!Before(entries_[i].x, entries_[i].order, entries_[i - 1].x, entries_[i - 1].order)) continue;
        Entry moving = entries_[i];
        std::size_t j = i;
        while (j > 0 && Before(moving.x, moving.order, entries_[j - 1].x, entries_[j - 1].order)) {
            entries_[j] = entries_[j - 1];
            --j;
        }
        entries_[j] = moving;
        reordered = true;
    }
    // The slots only change with the order.
    if (reordered) Reslot();
}

void TargetIndex::Rebuild(const std::vector<engine::GameObject*>& members) {
    members_ = members;
    entries_.clear();
    wide_.clear();
    maxRadius_ = 0.0f;
    for (engine::GameObject* o : members_) {
        const Parts& p = PartsOf(*o);
        const Entry e{o->localPosition().x, o->creationIndex(), o, p.collider, p.unit};
        if (p.collider && p.collider->radius() > kWideRadius) {
            wide_.push_back(e);
            continue;
        }
        if (p.collider) maxRadius_ = std::max(maxRadius_, p.collider->radius());
        entries_.push_back(e);
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return Before(a.x, a.order, b.x, b.order); });
    Reslot();
}

void TargetIndex::Reslot() {
    if (++stamp_ == 0) {
        std::fill(stampOf_.begin(), stampOf_.end(), 0u);
        stamp_ = 1;
    }
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        std::uint32_t h = entries_[i].object->handle().index;
        if (h >= slotOf_.size()) {
            slotOf_.resize(h + 64, 0);
            stampOf_.resize(h + 64, 0);
        }
        slotOf_[h] = i;
        stampOf_[h] = stamp_;
    }
}

void TargetIndex::Moved(const engine::GameObject& object) {
    if (dirty_) return;
    std::uint32_t h = object.handle().index;
    if (h >= stampOf_.size() || stampOf_[h] != stamp_) return;
    std::uint32_t i = slotOf_[h];
    Entry& e = entries_[i];
    e.x = object.localPosition().x;
    // Bubble the entry to its place; a walking unit moves a little per frame.
    auto swapAt = [this](std::uint32_t a, std::uint32_t b) {
        std::swap(entries_[a], entries_[b]);
        slotOf_[entries_[a].object->handle().index] = a;
        slotOf_[entries_[b].object->handle().index] = b;
    };
    while (i > 0 && Before(entries_[i].x, entries_[i].order, entries_[i - 1].x, entries_[i - 1].order)) {
        swapAt(i, i - 1);
        --i;
    }
    while (i + 1 < entries_.size() &&
           Before(entries_[i + 1].x, entries_[i + 1].order, entries_[i].x, entries_[i].order)) {
        swapAt(i, i + 1);
        ++i;
    }
}

void TargetIndex::Scan(engine::Vec3 position, float range, Best& reachOut, Best& anyOut) const {
    // Worked on in locals, which the compiler keeps in registers.
    Best reach = reachOut, any = anyOut;
    const float reachLimit = maxRadius_ + range;
    auto offer = [](Best& b, const Entry& e, float d) {
        if (d < b.distance || (d == b.distance && b.entry && e.order < b.entry->order)) {
            b.distance = d;
            b.entry = &e;
        }
    };
    auto consider = [&](const Entry& e, bool forReach, bool forAny) {
        // Switched off or gone over to the other side since the rebuild: no
        // longer listed by find-by-tag. Being destroyed: no target.
        const engine::GameObject& o = *e.object;
        if (!o.activeInHierarchy() || Const::KindOfTag(o.tag()) != kind_) return;
        if (e.unit && Const::IsDestroyMode(static_cast<const Unit::UnatB*>(e.unit)->nowMode)) return;
        float d = (o.localPosition() - position).length();
        if (forAny) offer(any, e, d);
        if (forReach && e.collider && d < e.collider->radius() + range) offer(reach, e, d);
    };
    auto visit = [&](const Entry& e) {
        // Distance is never below |dx|: past the best distance, or past the
        // widest reach, nothing further can win. Equal |dx| is still looked
        // at for the tie rule.
        float dx = e.x - position.x;
        float adx = dx < 0 ? -dx : dx;
        if (adx > any.distance) any.searching = false;
        if (adx > reach.distance || adx >= reachLimit) reach.searching = false;
        if (!any.searching && !reach.searching) return false;
        consider(e, reach.searching, any.searching);
        return true;
    };
    const bool forReach = reach.searching, forAny = any.searching;
    for (const Entry& e : wide_) {
        const float x = e.object->localPosition().x;
        if (aheadIsLarger_ ? x > position.x : x < position.x) consider(e, forReach, forAny);
    }
    if (aheadIsLarger_) {
        auto it = std::upper_bound(entries_.begin(), entries_.end(), position.x,
                                   [](float x, const Entry& e) { return x < e.x; });
        for (; it != entries_.end(); ++it)
            if (!visit(*it)) break;
    } else {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), position.x,
                                   [](const Entry& e, float x) { return e.x < x; });
        while (it != entries_.begin()) {
            --it;
            if (!visit(*it)) break;
        }
    }
    reachOut = reach;
    anyOut = any;
}

engine::GameObject* TargetIndex::Nearest(engine::Vec3 position, bool reach, float range, float& nearDistance) {
    Best inReach{nullptr, FLT_MAX, reach}, any{nullptr, FLT_MAX, !reach};
    Scan(position, range, inReach, any);
    const Best& b = reach ? inReach : any;
    nearDistance = b.entry ? b.distance : FLT_MAX;
    return b.entry ? b.entry->object : nullptr;
}

TargetIndex::Both TargetIndex::NearestBoth(engine::Vec3 position, float range) {
    Best inReach{nullptr, FLT_MAX, true}, any{nullptr, FLT_MAX, true};
    Scan(position, range, inReach, any);
    Both r;
    r.inReach = inReach.entry ? inReach.entry->object : nullptr;
    r.reachDistance = inReach.entry ? inReach.distance : FLT_MAX;
    r.nearest = any.entry ? any.entry->object : nullptr;
    r.nearestDistance = any.entry ? any.distance : FLT_MAX;
    return r;
}

}  // namespace Com::Quenby::Ostral
