#include "engine/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length < 0.0f ? 0.0f : length), loop_(loop) {}

AnimationTrack& AnimationClip::addTrack(AnimationTrack track) {
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

void AnimationClip::addEvent(float time, std::string operation, EventArgs args) {
    // After every event at or before `time`, so equal times keep their order.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, AnimationEvent{time, std::move(operation), std::move(args)});
}

}  // namespace engine
