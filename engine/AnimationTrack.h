#pragma once

#include <array>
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
        const std::size_t n = keys_.size();
        // Strictly inside the cursor's segment (so neither the first nor the
        // last key's time): the segment the checks below would come to.
        if (n > 1 && cursor < n - 1 && keys_[cursor].time < time && time < keys_[cursor + 1].time)
            return interpolate<Lanes>(cursor, time);
        if (n == 0) return {};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_[n - 1].time) return keys_[n - 1].value;
        if (cursor < n - 1 && keys_[cursor].time <= time && time < keys_[cursor + 1].time)
            return interpolate<Lanes>(cursor, time);
        search(time, cursor);
        return interpolate<Lanes>(cursor, time);
    }

    // How many numbers a value of the property has (3, 1, 3, 4, 1, 1).
    static int valueSize(AnimatedProperty property);
    static bool isFlag(AnimatedProperty property);
    // "position", "rotation", "scale", "color", "active", "colliderEnabled".
    static std::optional<AnimatedProperty> parseProperty(std::string_view name);
    static std::string_view propertyName(AnimatedProperty property);

private:
    // Between keys a and a + 1, a.time <= time < (a + 1).time.
    template <std::size_t Lanes>
    Value interpolate(std::size_t ai, float time) const {
        static_assert(Lanes >= 1 && Lanes <= 4);
        const Keyframe& a = keys_[ai];
        const Keyframe& b = keys_[ai + 1];
        if (interpolation_ == Interpolation::Step) return a.value;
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
