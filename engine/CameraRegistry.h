#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/SceneSystem.h"

namespace engine {

class Camera;

// The cameras of a scene, in creation order, and the screen size they map
// to (the reference 1280 x 720 until a Resize event says otherwise).
class CameraRegistry final : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Render;

    explicit CameraRegistry(Scene& scene);
    void step() override {}

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels);
    Camera* main() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void add(Camera& c);
    void remove(Camera& c);

private:
    std::vector<Camera*> cameras_;
    Vec2 screen_;
};

}  // namespace engine
