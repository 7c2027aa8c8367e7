#pragma once

#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;

// What a pointer handler is told. Positions are the pointer's now; world
// positions lie on the plane of the object receiving the event (z of its
// world position), converted with the camera of the press (zero without one).
struct PointerEvent {
    int pointerId = 0;
    Vec2 screenPosition;       // pixels, origin top left
    Vec2 pressScreenPosition;  // where the pointer went down
    Vec2 delta;                // pixels moved since the previous pointer event
    Vec3 worldPosition;
    Vec2 worldDelta;                // delta in world units (y up)
    Camera* camera = nullptr;       // the camera of the press; null without one
    GameObject* pressed = nullptr;  // the object the pointer went down on
    GameObject* dragged = nullptr;  // the object being dragged (drags and drops)
};

}  // namespace engine
