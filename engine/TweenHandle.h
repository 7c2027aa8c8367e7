#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ease.h"

namespace engine {

class TweenSystem;

// Refers to one tween of a TweenSystem and configures it. Every setter is
// meant to be chained straight after the tween is made, before the tween's
// first frame:
//
//     Tween::moveTo(obj, {15, -1.5f, -3.75f}, 4.0f).local().ease(Ease::OutQuad).onComplete([this] { landed(); });
//
// A handle outlives its tween safely: once the tween has finished, been
// stopped or replaced, every call does nothing and isRunning() is false. A
// default handle (also what a tween on an inactive object returns) is null.
// Handles are only valid while their scene lives.
class TweenHandle {
public:
    TweenHandle() = default;

    // Seconds to wait before the tween starts; its start value is taken when
    // the delay has passed.
    TweenHandle& delay(float seconds);
    // The easing curve (kDefaultEase when not set).
    TweenHandle& ease(Ease ease);
    // Coordinates of a move or shake: local (relative to the parent) or world
    // (the default). Scales are always local.
    TweenHandle& local();
    TweenHandle& world();
    // Called once when the tween reaches its end value; never when it is
    // stopped, replaced, or its object is switched off or destroyed.
    TweenHandle& onComplete(std::function<void()> callback);

    bool isNull() const { return system_ == nullptr; }
    bool isRunning() const;
    // Stops the tween where it is, without its completion callback.
    void stop();

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
