#pragma once

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

// The camera every screen is seen through, the object "Main Camera": the
// 16:9 reference view, 10 units high, fitted to the screen's shape
// (CameraAspect), with the developer frame-rate readout when it is on.
engine::Camera& AddMainCamera(engine::Scene& scene);

}  // namespace Com::Quenby::Ostral
