#pragma once

#include <vector>

#include "engine/SceneSystem.h"

namespace engine {

class Camera;

// The cameras of a scene, in creation order.
class CameraRegistry final : public SceneSystem {
public:
    static constexpr Phase kPhase = Phase::Render;

    explicit CameraRegistry(Scene& scene);
    void step() override {}

    Camera* main() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    void add(Camera& c);
    void remove(Camera& c);

private:
    std::vector<Camera*> cameras_;
};

}  // namespace engine
