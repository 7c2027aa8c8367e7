/*
 * Sets the camera's orthographic size from the screen's shape, at start and after a change of
 * screen size. Each fit begins from the size kept in start(), not from the camera's current one,
 * so repeated resizes do not compound.
 */
#include "game/ui/CameraAspect.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/GameObject.h"

namespace Com::Quenby::Ostral::Utility {

float CameraAspect::FitSize(float sceneSize, engine::Vec2 screen, engine::Bounds safeArea, bool keepsHeight) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return sceneSize;
    const float r = screen.x / screen.y;
    if (keepsHeight && r < ReferenceAspect) return sceneSize;
    // On a 4:3 screen a size of 5 becomes 5 / (1.3333 / 1.7778), about 6.67.
    if (r <= WidestFitted) return sceneSize / (r / ReferenceAspect);
    // The 16:9 picture is centred on the screen: the room it has is the
    // nearest safe edge's distance from the centre, on each axis.
    const engine::Vec2 centre = screen * 0.5f;
    const engine::Vec2 lo = safeArea.min(), hi = safeArea.max();
    const float halfWidth = std::min(centre.x - lo.x, hi.x - centre.x);
    const float halfHeight = std::min(centre.y - lo.y, hi.y - centre.y);
    if (halfWidth <= 0.0f || halfHeight <= 0.0f) return sceneSize;
    const float byHeight = centre.y / halfHeight;
    // On 2400 x 1080 with 900 pixels of room either side of the centre, the picture's half-width
    // is 960, so this is 960 / 900, about 1.07.
    const float byWidth = ReferenceAspect * centre.y / halfWidth;
    // The floor of 1 means the view can zoom out here but never in.
    return sceneSize * std::max({1.0f, byHeight, byWidth});
}

void CameraAspect::start() {
    camera_ = gameObject().getComponent<engine::Camera>();
    if (!camera_) return;
    sceneSize_ = camera_->orthographicSize();
    Fit();
}

void CameraAspect::update() {
    if (!camera_) return;
    const engine::Vec2 screen = engine::Display::of(engine()).size();
    if (screen.x != fittedScreen_.x || screen.y != fittedScreen_.y) Fit();
}

void CameraAspect::Fit() {
    fittedScreen_ = engine::Display::of(engine()).size();
    camera_->setOrthographicSize(FitSize(sceneSize_, fittedScreen_, keepsHeight));
}

}  // namespace Com::Quenby::Ostral::Utility
