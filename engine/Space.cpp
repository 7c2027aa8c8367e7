/*
 * Reads or writes an object's position in the chosen space, leaving the conversion between local
 * and world to GameObject.
 */
#include "engine/Space.h"

#include "engine/GameObject.h"

namespace engine {

Vec3 positionIn(const GameObject& object, Space space) {
    return space == Space::Local ? object.localPosition() : object.worldPosition();
}

void setPositionIn(GameObject& object, Space space, Vec3 position) {
    if (space == Space::Local)
        object.setLocalPosition(position);
    else
        object.setWorldPosition(position);
}

}  // namespace engine
