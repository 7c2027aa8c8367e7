/*
 * Builds the camera object at z -10, so that menu parts between z 10 (the backdrop) and -5 (the
 * fade panels) lie in front of it; orthographic size 5 is half the view's height.
 */
#include "game/scenes/MainCamera.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "game/ui/CameraAspect.h"
#include "game/ui/FPSCounter.h"

namespace Com::Quenby::Ostral {

engine::Camera& AddMainCamera(engine::Scene& scene) {
    engine::GameObject& cam = scene.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainTag);
    cam.setLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setOrthographicSize(5.0f);
    cam.addComponent<Utility::CameraAspect>();
    Utility::FPSCounter::AddIfEnabled(scene);
    return camera;
}

}  // namespace Com::Quenby::Ostral
