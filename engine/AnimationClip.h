#pragma once

#include <string>
#include <vector>

#include "engine/AnimationTrack.h"
#include "engine/Component.h"

namespace engine {

// A call a clip makes at a fixed moment: `operation` is sent with `args` to
// the components of the animator's object (Component::answer).
struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip's start, within [0, length]
    std::string operation;
    EventArgs args;
};

// A clip: length in seconds, loop flag, keyframe tracks and events.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void setLength(float seconds) { length_ = seconds < 0.0f ? 0.0f : seconds; }
    void setLoop(bool loop) { loop_ = loop; }

    AnimationTrack& addTrack(AnimationTrack track);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Events stay ordered by time; events at the same time fire in the order
    // they were added.
    void addEvent(float time, std::string operation, EventArgs args = {});
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
