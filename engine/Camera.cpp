/*
 * Maps between screen pixels and world units, and lists the camera in its scene's CameraRegistry
 * from awake until onDestroy. Both mappings rest on unitsPerPixel, which spreads twice size_ over
 * the screen height; they measure from the middle of the screen and flip y, since pixels grow
 * downward.
 */
#include "engine/Camera.h"

#include "engine/CameraRegistry.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/InputRouter.h"
#include "engine/Scene.h"

namespace engine {

void Camera::awake() {
    scene().system<CameraRegistry>().add(*this);
    scene().system<InputRouter>();  // a scene with a camera answers the pointer
}

void Camera::onDestroy() {
    if (auto* r = scene().findSystem<CameraRegistry>()) r->remove(*this);
}

Camera* Camera::main(Scene& scene) {
    auto* r = scene.findSystem<CameraRegistry>();
    return r ? r->main() : nullptr;
}

Vec2 Camera::screenSize() const { return Display::of(engine()).size(); }

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0.0f ? s.x / s.y : 0.0f;
}

Bounds Camera::viewBounds() const {
    Vec3 p = gameObject().worldPosition();
    return {p.xy(), {2.0f * size_ * aspect(), 2.0f * size_}};
}

float Camera::unitsPerPixel() const {
    Vec2 s = screenSize();
    return s.y > 0.0f ? 2.0f * size_ / s.y : 0.0f;
}

Vec3 Camera::screenToWorld(Vec2 screen, float planeZ) const {
    Vec2 s = screenSize();
    Vec3 p = gameObject().worldPosition();
    float k = unitsPerPixel();
    // At 1280 x 720 with size_ 5 a pixel is 10 / 720 units, so the top right corner (1280, 0)
    // lands about 8.89 right of the camera and 5 above it.
    return {p.x + (screen.x - s.x * 0.5f) * k, p.y - (screen.y - s.y * 0.5f) * k, planeZ};
}

std::optional<Vec3> Camera::screenToWorldOnPlane(Vec2 screen, float planeZ) const {
    Vec2 s = screenSize();
    if (s.x <= 0.0f || s.y <= 0.0f || size_ <= 0.0f) return std::nullopt;
    return screenToWorld(screen, planeZ);
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec2 s = screenSize();
    Vec3 p = gameObject().worldPosition();
    float k = unitsPerPixel();
    // k is the divisor below: a size_ of zero or less gives a default Vec2 instead.
    if (k <= 0.0f) return {};
    return {s.x * 0.5f + (world.x - p.x) / k, s.y * 0.5f - (world.y - p.y) / k};
}

}  // namespace engine
