#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Scene;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral::Utility {

// The developer frame-rate readout: "FPS: " and the mean rate of the last
// m_updateInterval seconds with two decimals, drawn as a small label in
// the top-right corner of the view. The rate is of real frames (the time
// between two updates on the steady clock): the game's own clock advances
// by one fixed step a frame and would always read the target rate. The
// engine has no time scale, so a frame counts 1 / frame time.
class FPSCounter final : public engine::Component {
public:
    float m_updateInterval = 0.5f;
    float m_accum = 0.0f;
    std::int32_t m_frames = 0;
    float m_timeleft = 0.0f;
    float m_fps = 0.0f;

    // Adds an object with the readout to the scene when the setting
    // "fps-counter" is 1.
    static void AddIfEnabled(engine::Scene& scene);

    // One frame that took `frameSeconds`: the readout's rate is updated once
    // m_updateInterval has passed. Returns whether it was.
    bool Tick(float frameSeconds);
    // "FPS: 29.97".
    std::string Text() const;

    void start() override;
    void update() override;

private:
    engine::TextLabel* label_ = nullptr;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace Com::Quenby::Ostral::Utility
