#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// The coordinates a movement is given in: the object's own local position
// (relative to its parent) or its world position.
enum class Space { World, Local };

Vec3 positionIn(const GameObject& object, Space space);
void setPositionIn(GameObject& object, Space space, Vec3 position);

}  // namespace engine
