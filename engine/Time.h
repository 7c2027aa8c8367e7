#pragma once

#include <cstdint>

namespace engine {

// Fixed-step frame clock. Every frame advances the engine clock by exactly
// deltaTime() = 1 / targetFrameRate, so a run replays identically.
class Time {
public:
    float deltaTime() const { return 1.0f / static_cast<float>(targetFrameRate_); }
    double time() const { return time_; }  // seconds since start, sum of steps
    std::uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int n) { vSyncCount_ = n < 0 ? 0 : n; }

    void advance() {
        ++frameCount_;
        time_ += static_cast<double>(deltaTime());
    }

private:
    double time_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = 30;
    int vSyncCount_ = 0;
};

}  // namespace engine
