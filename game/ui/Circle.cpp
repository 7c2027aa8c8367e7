/*
 * Subtracts `rate` times the frame's game time from the rotation; at the default 20 a full turn
 * takes 18 seconds.
 */
#include "game/ui/Circle.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace Com::Quenby::Ostral::Utility {

void Circle::update() {
    gameObject().setLocalRotation(gameObject().localRotation() - rate * engine().time().deltaTime());
}

}  // namespace Com::Quenby::Ostral::Utility
