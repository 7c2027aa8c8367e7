#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace Com::Quenby::Ostral::Utility {

// Fits the main camera of a screen drawn for 16:9 to the screen's shape.
// Screens up to 2:1 keep the width of a 16:9 view: the orthographic size
// becomes size x (16/9) / (width / height). Wider screens keep the scene's
// visible height, so the field shows more on both sides, unless the safe
// area (the part of the screen clear of notches and rounded corners) would
// cut into the centred 16:9 picture: then the view zooms out just enough
// for that picture to lie inside the safe area. A desktop window has no
// insets, so there the safe area is the whole screen.
//
// A screen whose content scrolls sideways (the battle field, 10 units high)
// sets keepsHeight: on screens narrower than 16:9 it keeps the scene's size,
// so the field fills the screen's height and less of its width shows,
// rather than bands above and below it.
//
// The fit is made when the screen starts and again whenever the screen's
// size changes (a resized window), always from the size the scene set.
class CameraAspect final : public engine::Component {
public:
    static constexpr float ReferenceAspect = 1.7777778f;  // 16:9
    static constexpr float WidestFitted = 2.0f;           // 2:1

    // The orthographic size for a scene size on a screen of `screen` pixels
    // whose safe area is `safeArea` (screen pixels, origin top left). A
    // screen or safe area without extent leaves the size as it is.
    static float FitSize(float sceneSize, engine::Vec2 screen, engine::Bounds safeArea, bool keepsHeight = false);
    static float FitSize(float sceneSize, engine::Vec2 screen, bool keepsHeight = false) {
        return FitSize(sceneSize, screen, {screen * 0.5f, screen}, keepsHeight);
    }

    bool keepsHeight = false;

    void start() override;
    void update() override;

private:
    void Fit();

    engine::Camera* camera_ = nullptr;
    float sceneSize_ = 0.0f;
    engine::Vec2 fittedScreen_;
};

}  // namespace Com::Quenby::Ostral::Utility
