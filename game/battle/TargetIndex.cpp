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

// The unit's mode is nearly always one of the named texts, so their
// addresses answer first; any other text is compared.
bool IsDestroying(std::string_view mode) {
    if (mode.size() != 7 || mode.data() == Const::modeForward) return false;
    return mode.data() == Const::modeDestroy || Const::IsDestroyMode(mode);
}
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

TargetIndex::Entry TargetIndex::MakeEntry(engine::GameObject& o) {
    const Parts& p = PartsOf(o);
    return {o.localPosition(), o.handle().index, o.creationIndex(), &o, p.collider};
}

bool TargetIndex::IsWide(const Entry& e) const { return e.collider && e.collider->radius() > kWideRadius; }

void TargetIndex::Sync(const std::vector<engine::GameObject*>& members) {
    dirty_ = false;
    if (members != members_) {
        moved_ = false;
        Rebuild(members);
        return;
    }
    Refresh();
}

void TargetIndex::Refresh() {
    moved_ = false;
    // Every place is read afresh, the ones told of (Told) among them, and
    // the order mended in the same pass: each entry steps back into the
    // ordered part before it. Between two refreshes the members' own frame
    // steps have mended the order for the moves they told of, so nearly
    // every entry holds its place and the pass is one read and one compare
    // per entry. The order by x, then creation, is one order whatever moved.
    toldMoved_.clear();
    Entry* es = entries_.data();
    const auto n = static_cast<std::uint32_t>(entries_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        es[i].at = es[i].object->localPosition();
        if (i > 0 && Before(es[i].at.x, es[i].order, es[i - 1].at.x, es[i - 1].order)) StepDown(i);
    }
    for (Entry& e : wide_) e.at = e.object->localPosition();
}

void TargetIndex::Rebuild(const std::vector<engine::GameObject*>& members) {
    members_ = members;
    toldMoved_.clear();  // every place is read afresh
    entries_.clear();
    wide_.clear();
    maxRadius_ = 0.0f;
    maxWideRadius_ = 0.0f;
    for (engine::GameObject* o : members_) {
        const Entry e = MakeEntry(*o);
        if (IsWide(e)) {
            maxWideRadius_ = std::max(maxWideRadius_, e.collider->radius());
            wide_.push_back(e);
            continue;
        }
        if (e.collider) maxRadius_ = std::max(maxRadius_, e.collider->radius());
        entries_.push_back(e);
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return Before(a.at.x, a.order, b.at.x, b.order); });
    if (++stamp_ == 0) {
        for (Slot& s : slotOf_) s.stamp = 0;
        stamp_ = 1;
    }
    Reslot(0);
}

void TargetIndex::Reslot(std::uint32_t from) {
    for (std::uint32_t i = from; i < entries_.size(); ++i) {
        const std::uint32_t h = entries_[i].handleIndex;
        if (h >= slotOf_.size()) slotOf_.resize(h + 64);
        slotOf_[h] = {stamp_, i};
    }
}

void TargetIndex::Add(engine::GameObject& object) {
    // A full sync is due anyway; it takes the object if it belongs.
    if (dirty_) return;
    if (!object.activeInHierarchy() || Const::KindOfTag(object.tag()) != kind_) return;
    // The order is searched below: the told moves take their places first.
    Settle();
    if (Moved(object)) return;  // already an entry
    for (const Entry& w : wide_)
        if (w.object == &object) return;
    // The next full sync compares with the field's children afresh.
    members_.clear();
    const Entry e = MakeEntry(object);
    if (IsWide(e)) {
        maxWideRadius_ = std::max(maxWideRadius_, e.collider->radius());
        wide_.push_back(e);
        return;
    }
    if (e.collider) maxRadius_ = std::max(maxRadius_, e.collider->radius());
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e,
                               [](const Entry& a, const Entry& b) { return Before(a.at.x, a.order, b.at.x, b.order); });
    const auto slot = static_cast<std::uint32_t>(at - entries_.begin());
    entries_.insert(at, e);
    Reslot(slot);
}

bool TargetIndex::Remove(const engine::GameObject& object) {
    if (dirty_) return false;
    const std::uint32_t h = object.handle().index;
    if (h < slotOf_.size()) {
        const Slot s = slotOf_[h];
        if (s.stamp == stamp_ && s.slot < entries_.size() && entries_[s.slot].object == &object) {
            members_.clear();
            slotOf_[h].stamp = 0;
            entries_.erase(entries_.begin() + s.slot);
            Reslot(s.slot);
            return true;
        }
    }
    for (auto it = wide_.begin(); it != wide_.end(); ++it)
        if (it->object == &object) {
            members_.clear();
            wide_.erase(it);
            return true;
        }
    return false;
}

void TargetIndex::Settle() {
    if (toldMoved_.empty()) return;
    Entry* es = entries_.data();
    const auto n = static_cast<std::uint32_t>(entries_.size());
    const auto slots = static_cast<std::uint32_t>(slotOf_.size());
    // Below the lowest slot read again the entries keep their order; from
    // there on each one steps back into the ordered part before it, which
    // gives the one order by x (then creation) whatever the moves were.
    std::uint32_t from = n;
    for (const std::uint32_t h : toldMoved_) {
        if (h >= slots) continue;
        const Slot s = slotOf_[h];
        // Not an entry, or left since (Remove unslots it).
        if (s.stamp != stamp_ || s.slot >= n || es[s.slot].handleIndex != h) continue;
        es[s.slot].at = es[s.slot].object->localPosition();
        from = std::min(from, s.slot);
    }
    toldMoved_.clear();
    for (std::uint32_t i = std::max(from, 1u); i < n; ++i)
        if (Before(es[i].at.x, es[i].order, es[i - 1].at.x, es[i - 1].order)) StepDown(i);
}

void TargetIndex::StepDown(std::uint32_t i) {
    Entry* es = entries_.data();
    const Entry moving = es[i];
    do {
        es[i] = es[i - 1];
        slotOf_[es[i].handleIndex].slot = i;
        --i;
    } while (i > 0 && Before(moving.at.x, moving.order, es[i - 1].at.x, es[i - 1].order));
    es[i] = moving;
    slotOf_[moving.handleIndex].slot = i;
}

bool TargetIndex::Moved(const engine::GameObject& object) {
    const std::uint32_t h = object.handle().index;
    if (h >= slotOf_.size() || dirty_) return false;
    Settle();  // the entries around are in their places
    const Slot s = slotOf_[h];
    Entry* es = entries_.data();
    if (s.stamp != stamp_ || es[s.slot].object != &object) return false;
    std::uint32_t i = s.slot;
    es[i].at = object.localPosition();
    const float x = es[i].at.x;
    const std::uint64_t order = es[i].order;
    // Step the entry to its place; a walking unit moves a little per frame,
    // so it passes few others. The ones it passes move one slot over.
    const auto n = static_cast<std::uint32_t>(entries_.size());
    if (i > 0 && Before(x, order, es[i - 1].at.x, es[i - 1].order)) {
        StepDown(i);
    } else if (i + 1 < n && Before(es[i + 1].at.x, es[i + 1].order, x, order)) {
        const Entry moving = es[i];
        do {
            es[i] = es[i + 1];
            slotOf_[es[i].handleIndex].slot = i;
            ++i;
        } while (i + 1 < n && Before(es[i + 1].at.x, es[i + 1].order, x, order));
        es[i] = moving;
        slotOf_[h].slot = i;
    }
    return true;
}

// Inlined into the walks: it is asked about nearly every winning candidate.
[[gnu::always_inline]] inline bool TargetIndex::Eligible(const Entry& e) const {
    // Switched off or gone over to the other side since it was taken in: no
    // longer listed by find-by-tag. Being destroyed: no target.
    const engine::GameObject& o = *e.object;
    if (!o.activeInHierarchy() || Const::KindOfTag(o.tag()) != kind_) return false;
    // The object's fighting unit, looked up when it was taken in.
    const Unit::UnatB* unit = parts_[e.handleIndex].unit;
    return !(unit && IsDestroying(unit->nowMode));
}

template <bool AheadIsLarger>
TargetIndex::Both TargetIndex::Walk(engine::Vec3 position, float range, const bool reachAsked, const bool anyAsked,
                                    std::uint32_t* start) const {
    bool reachOpen = reachAsked, anyOpen = anyAsked;
    Pick reach{nullptr, FLT_MAX}, any{nullptr, FLT_MAX};
    // `at`: where the candidate stands (its entry's copy, or a wide one's object).
    auto consider = [&](const Entry& e, engine::Vec3 at, bool forReach, bool forAny) {
        const float d = (at - position).length();
        // Only a strictly nearer candidate wins, or an equally near one listed first.
        auto wins = [&](const Pick& b) {
            return d < b.distance || (d == b.distance && b.entry && e.order < b.entry->order);
        };
        forAny = forAny && wins(any);
        forReach = forReach && e.collider && wins(reach) && d < e.collider->radius() + range;
        // Most candidates lose on distance (or reach) alone: the object is
        // only asked whether it counts at all when it would change an answer.
        if ((!forAny && !forReach) || !Eligible(e)) return;
        if (forAny) any = {&e, d};
        if (forReach) reach = {&e, d};
    };
    // Distance is never below |dx|: past the best distance, or past the
    // widest reach, nothing further can win. Equal |dx| is still looked at
    // for the tie rule.
    const float reachLimit = maxRadius_ + range;
    auto goOn = [&](const Entry& e) {
        const float adx = AheadIsLarger ? e.at.x - position.x : position.x - e.at.x;
        if (adx > any.distance) anyOpen = false;
        if (adx > reach.distance || adx >= reachLimit) reachOpen = false;
        return anyOpen || reachOpen;
    };
    const Entry* const first = entries_.data();
    const Entry* const last = first + entries_.size();
    // The walk starts where the entries turn `beyond` (AheadIsLarger: the
    // first with x > position.x, walking up; else the first with x >=
    // position.x, walking down from the one before). The entries are in x
    // order, so exactly one place passes `startsHere`: the one the binary
    // search finds.
    const float x = position.x;
    auto beyond = [x](const Entry& e) { return AheadIsLarger ? x < e.at.x : !(e.at.x < x); };
    auto startsHere = [&](const Entry* at) { return (at == first || !beyond(at[-1])) && (at == last || beyond(*at)); };
    const Entry* it = start && *start <= entries_.size() ? first + *start : nullptr;
    if (!it || !startsHere(it)) {
        if constexpr (AheadIsLarger)
            it = std::upper_bound(first, last, x, [](float v, const Entry& e) { return v < e.at.x; });
        else
            it = std::lower_bound(first, last, x, [](const Entry& e, float v) { return e.at.x < v; });
    }
    if (start) *start = static_cast<std::uint32_t>(it - first);
    if constexpr (AheadIsLarger) {
        for (; it != last && goOn(*it); ++it) consider(*it, it->at, reachOpen, anyOpen);
    } else {
        while (it != first && goOn(*(it - 1))) {
            --it;
            consider(*it, it->at, reachOpen, anyOpen);
        }
    }
    // The wide ones last: the answer is the nearest (the first listed on a
    // tie) whichever order they are offered in, and by now most are too far
    // to be looked at. Their places are read from the objects: few, and
    // nothing else about them is kept up to date by Moved.
    const float wideReachLimit = maxWideRadius_ + range;
    for (const Entry& e : wide_) {
        const engine::Vec3 at = e.object->localPosition();
        const float adx = AheadIsLarger ? at.x - position.x : position.x - at.x;
        if (!(adx > 0.0f)) continue;  // not ahead
        const bool forAny = anyAsked && !(adx > any.distance);
        const bool forReach = reachAsked && !(adx > reach.distance || adx >= wideReachLimit);
        if (forAny || forReach) consider(e, at, forReach, forAny);
    }
    Both r;
    r.inReach = reach.entry ? reach.entry->object : nullptr;
    r.reachDistance = reach.distance;
    r.nearest = any.entry ? any.entry->object : nullptr;
    r.nearestDistance = any.distance;
    return r;
}

template TargetIndex::Both TargetIndex::Walk<true>(engine::Vec3, float, bool, bool, std::uint32_t*) const;
template TargetIndex::Both TargetIndex::Walk<false>(engine::Vec3, float, bool, bool, std::uint32_t*) const;

}  // namespace Com::Quenby::Ostral
