/*
 * Holds the parts of a keyframe track that needn't be inline: building the sorted key list,
 * finding a segment when the cursor misses, and mapping properties to names and sizes. addKey
 * keeps key times strictly increasing, and both search and the header's sample depend on that
 * order.
 */
#include "engine/AnimationTrack.h"

#include <algorithm>

namespace engine {

AnimationTrack::AnimationTrack(std::string path, AnimatedProperty property, Interpolation interpolation)
    : path_(std::move(path)),
      property_(property),
      interpolation_(isFlag(property) ? Interpolation::Step : interpolation) {}

void AnimationTrack::addKey(float time, Value value) {
    // Finds the first key not earlier than `time`, which is also the insertion point: with keys at
    // 0 and 1, a key at 0.5 goes to index 1.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
        return;
    }
    keys_.insert(it, Keyframe{time, value});
}

AnimationTrack::Value AnimationTrack::sample(float time) const {
    // Starts afresh on each call, so repeated playback is better served by the overload that keeps
    // a cursor.
    std::size_t cursor = 0;
    return sample(time, cursor);
}

void AnimationTrack::search(float time, std::size_t& cursor) const {
    // front < time < back, so the segment [a, a + 1] with
    // keys[a].time <= time < keys[a + 1].time exists and is unique.
    const std::size_t n = keys_.size();
    // Tries the following segment first, since sample has already ruled out the cursor's own. The
    // bound is tested before keys_ is indexed, and n is at least 2 here.
    std::size_t a = cursor + 1;
    if (!(a < n - 1 && keys_[a].time <= time && time < keys_[a + 1].time)) {
        // First key after `time`; the one before it is at or before `time`.
        auto next =
            std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
        // With keys at 0, 1, 2 and 3 and time 1.5, `next` is index 2 and the segment starts at 1.
        a = static_cast<std::size_t>(next - keys_.begin()) - 1;
    }
    cursor = a;
}

int AnimationTrack::valueSize(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            return 3;
        case AnimatedProperty::Color:
            return 4;
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Active:
        case AnimatedProperty::ColliderEnabled:
            return 1;
    }
    return 1;
}

bool AnimationTrack::isFlag(AnimatedProperty property) {
    return property == AnimatedProperty::Active || property == AnimatedProperty::ColliderEnabled;
}

namespace {
struct PropertyName {
    AnimatedProperty property;
    std::string_view name;
};
// Serves both lookups below; a property without a row can't be parsed and is named "?".
constexpr PropertyName kPropertyNames[] = {
    {AnimatedProperty::Position, "position"}, {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Scale, "scale"},       {AnimatedProperty::Color, "color"},
    {AnimatedProperty::Active, "active"},     {AnimatedProperty::ColliderEnabled, "colliderEnabled"},
};
}  // namespace

std::optional<AnimatedProperty> AnimationTrack::parseProperty(std::string_view name) {
    for (const auto& p : kPropertyNames)
        if (p.name == name) return p.property;
    return std::nullopt;
}

std::string_view AnimationTrack::propertyName(AnimatedProperty property) {
    for (const auto& p : kPropertyNames)
        if (p.property == property) return p.name;
    return "?";
}

}  // namespace engine
