/*
 * Builds a readout object when the setting asks for it, then averages the rates of real frames
 * over an interval. update() times the gap since the previous update and feeds it to Tick(),
 * rewrites the label only when an interval has closed, and moves the object to the view's corner.
 * start() has to set the countdown and the first clock reading before that.
 */
#include "game/ui/FPSCounter.h"

#include <cstdio>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/ui/PresentationSettings.h"

namespace Com::Quenby::Ostral::Utility {

namespace {
constexpr float kTextSize = 0.3f;
constexpr float kMargin = 0.15f;
constexpr float kDepth = -9.0f;
constexpr engine::Vec2 kStripSize{1.9f, 0.42f};  // in front of every screen's fade panels
}  // namespace

void FPSCounter::AddIfEnabled(engine::Scene& scene) {
    if (!PresentationSettings::FpsCounter(scene.engine().settings())) return;
    engine::GameObject& o = scene.createObject("FPSCounter");
    auto& label = o.addComponent<engine::TextLabel>();
    label.setFontSize(kTextSize);
    label.setAlignment(engine::TextLabel::Alignment::Right);
    label.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    // A dark strip behind the text keeps it readable over any screen.
    engine::GameObject& strip = scene.createObject("Strip", &o);
    // Centred at x = 0.075 - 0.95 = -0.875, the strip runs from -1.825 to 0.075, half a margin
    // past the object's origin.
    strip.setLocalPosition({kMargin * 0.5f - kStripSize.x * 0.5f, 0.0f, 0.05f});
    strip.setLocalScale({kStripSize.x, kStripSize.y, 1.0f});
    auto& paint = strip.addComponent<engine::SpriteRenderer>();
    paint.setSprite("UI/Menu/fade");  // the plain 1 x 1 square
    paint.setColor({0.0f, 0.0f, 0.0f, 0.55f});
    o.addComponent<FPSCounter>();
}

bool FPSCounter::Tick(float frameSeconds) {
    // Skips a frame without duration, which would otherwise divide by zero below.
    if (frameSeconds <= 0.0f) return false;
    m_timeleft -= frameSeconds;
    // Rates are summed, not times: frames of 0.01 and 0.03 seconds average (100 + 33.33) / 2,
    // about 66.67.
    m_accum += 1.0f / frameSeconds;
    ++m_frames;
    if (m_timeleft > 0.0f) return false;
    m_fps = m_accum / static_cast<float>(m_frames);
    // Restarts in full; time past the interval's end is not carried over.
    m_timeleft = m_updateInterval;
    m_accum = 0.0f;
    m_frames = 0;
    return true;
}

std::string FPSCounter::Text() const {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %.2f", static_cast<double>(m_fps));
    return text;
}

void FPSCounter::start() {
    label_ = gameObject().getComponent<engine::TextLabel>();
    m_timeleft = m_updateInterval;
    // Without this reading the first duration would count from the clock's epoch.
    last_ = std::chrono::steady_clock::now();
    // Reads "FPS: 0.00" until the first interval closes.
    if (label_) label_->setText(Text());
}

void FPSCounter::update() {
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (Tick(seconds) && label_) label_->setText(Text());
    // Follows the view's top-right corner (the camera may scroll or refit),
    // where no screen has a label or a button.
    if (engine::Camera* camera = engine::Camera::main(scene())) {
        const engine::Bounds view = camera->viewBounds();
        gameObject().setLocalPosition({view.max().x - kMargin, view.max().y - kMargin - kTextSize * 0.5f, kDepth});
    }
}

}  // namespace Com::Quenby::Ostral::Utility
