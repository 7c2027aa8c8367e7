#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a track animates on its target object.
enum class AnimatedProperty {
    Position,         // local position [x, y, z]
    Rotation,         // local z rotation, degrees
    Scale,            // local scale [x, y, z]
    Color,            // [r, g, b, a] to the object's sprite renderers, text labels and ColorTargets
    Active,           // the object's own active flag
    ColliderEnabled,  // enabled flag of the object's colliders (and ColliderTargets)
};

// Keyframes of one property of one object, addressed by a path of child
// names from the animator's object ("" is that object itself). Numbers are
// interpolated linearly between keys (or held, with Step); flags always hold
// the last key at or before the time. Before the first key the first value
// holds, after the last key the last.
class AnimationTrack {
public:
    using Value = std::array<float, 4>;
    enum class Interpolation { Linear, Step };

    struct Keyframe {
        float time = 0.0f;
        Value value{};
    };

    AnimationTrack(std::string path, AnimatedProperty property, Interpolation interpolation = Interpolation::Linear);

    const std::string& path() const { return path_; }
    AnimatedProperty property() const { return property_; }
    Interpolation interpolation() const { return interpolation_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

    // Keeps the keys sorted by time; a key at an existing time replaces it.
    void addKey(float time, Value value);
    Value sample(float time) const;
    // The same value as sample(time), found from `cursor` (the index of the
    // key starting the segment used last, kept by the caller per track):
    // playback moves forward, so the segment is mostly the same or the next
    // one; any other time (a loop wrap, a jump) falls back to a search.
    // Any cursor value is safe; it is updated to the segment used.
    // Only the first `Lanes` numbers of a linear value are worked out (the
    // rest are 0): a caller that reads one number asks for one.
    template <std::size_t Lanes = 4>
    Value sample(float time, std::size_t& cursor) const {
        Span unused;
        return sample<Lanes>(time, cursor, unused);
    }
    // Times [from, until) (empty when from >= until).
    struct Span {
        float from = 0.0f;
        float until = 0.0f;
        bool holds(float time) const { return from <= time && time < until; }
    };
    // The same, and in `held` the times around `time` at which sample gives
    // exactly this value again: before the first key, after the last, within
    // a step segment, always for fewer than two keys; empty where it moves.
    template <std::size_t Lanes = 4>
    Value sample(float time, std::size_t& cursor, Span& held) const {
        const Keyframe* const k = keys_.data();
        const std::size_t n = keys_.size();
        std::size_t c = cursor;
        // Strictly inside the cursor's segment (so neither the first nor the
        // last key's time): the segment the checks below would come to.
        if (n > 1 && c < n - 1 && k[c].time < time && time < k[c + 1].time)
            return interpolate<Lanes>(k[c], k[c + 1], time, held);
        constexpr float inf = std::numeric_limits<float>::infinity();
        if (n < 2) {
            held = {-inf, inf};
            return n == 0 ? Value{} : k[0].value;
        }
        if (time <= k[0].time) {
            held = {-inf, std::nextafter(k[0].time, inf)};
            return k[0].value;
        }
        if (time >= k[n - 1].time) {
            held = {k[n - 1].time, inf};
            return k[n - 1].value;
        }
        if (!(c < n - 1 && k[c].time <= time && time < k[c + 1].time)) {
            search(time, cursor);
            c = cursor;
        }
        return interpolate<Lanes>(k[c], k[c + 1], time, held);
    }

    // How many numbers a value of the property has (3, 1, 3, 4, 1, 1).
    static int valueSize(AnimatedProperty property);
    static bool isFlag(AnimatedProperty property);
    // Position, rotation or scale: a local value of the object itself.
    static bool isTransform(AnimatedProperty property) {
        return property == AnimatedProperty::Position || property == AnimatedProperty::Rotation ||
               property == AnimatedProperty::Scale;
    }
    // "position", "rotation", "scale", "color", "active", "colliderEnabled".
    static std::optional<AnimatedProperty> parseProperty(std::string_view name);
    static std::string_view propertyName(AnimatedProperty property);

private:
    // Between keys a and the next one b, a.time <= time < b.time.
    template <std::size_t Lanes>
    Value interpolate(const Keyframe& a, const Keyframe& b, float time, Span& held) const {
        static_assert(Lanes >= 1 && Lanes <= 4);
        if (interpolation_ == Interpolation::Step) {
            held = {a.time, b.time};
            return a.value;
        }
        held = {};
        float u = (time - a.time) / (b.time - a.time);
        Value out{};
        for (std::size_t i = 0; i < Lanes; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
        return out;
    }
    // Sets `cursor` to the segment of `time`, off the cursor's segment and
    // strictly between the first and last key.
    void search(float time, std::size_t& cursor) const;

    std::string path_;
    AnimatedProperty property_;
    Interpolation interpolation_;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
