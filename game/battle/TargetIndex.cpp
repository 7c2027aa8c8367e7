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
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        Entry moving = entries_[i];
        std::size_t j = i;
        while (j > 0 && Before(moving.x, moving.order, entries_[j - 1].x, entries_[j - 1].order)) {
            entries_[j] = entries_[j - 1];
            --j;
        }
        entries_[j] = moving;
    }
    Reslot();
}

void TargetIndex::Rebuild(const std::vector<engine::GameObject*>& members) {
    members_ = members;
    entries_.clear();
    maxRadius_ = 0.0f;
    for (engine::GameObject* o : members_) {
        const Parts& p = PartsOf(*o);
        if (p.collider) maxRadius_ = std::max(maxRadius_, p.collider->radius());
        entries_.push_back({o->localPosition().x, o->creationIndex(), o, p.collider, p.unit});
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

bool TargetIndex::Eligible(const Entry& e) const {
    // A candidate switched off or moved to the other side since the rebuild
    // is no longer listed by find-by-tag.
    if (!e.object->activeInHierarchy() || e.object->tag() != tag_) return false;
    const auto* unit = static_cast<const Unit::UnatB*>(e.unit);
    return !(unit && unit->nowMode == Const::modeDestroy);
}

engine::GameObject* TargetIndex::Nearest(engine::Vec3 position, bool reach, float range, float& nearDistance) {
    nearDistance = FLT_MAX;
    const Entry* best = nullptr;
    const float reachLimit = maxRadius_ + range;
    auto visit = [&](const Entry& e) {
        // Distance is never below |dx|: past bestDistance, or past the widest
        // reach, nothing further can qualify. Equal |dx| is still looked at
        // for the tie rule.
        float dx = e.x - position.x;
        float adx = dx < 0 ? -dx : dx;
        if (adx > nearDistance) return false;
        if (reach && adx >= reachLimit) return false;
        if (!Eligible(e)) return true;
        engine::Vec3 p = e.object->localPosition();
        float d = (p - position).length();
        if (reach && !(e.collider && d < e.collider->radius() + range)) return true;
        if (d < nearDistance || (d == nearDistance && best && e.order < best->order)) {
            nearDistance = d;
            best = &e;
        }
        return true;
    };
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
    if (!best) {
        nearDistance = FLT_MAX;
        return nullptr;
    }
    return best->object;
}

}  // namespace Com::Quenby::Ostral
