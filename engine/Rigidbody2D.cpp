/*
 * Registers the body with its scene's PhysicsWorld on awake and removes it through the kept
 * pointer on destroy.
 */
#include "engine/Rigidbody2D.h"

#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace engine {

void Rigidbody2D::awake() {
    world_ = &scene().system<PhysicsWorld>();
    world_->add(*this);
}

void Rigidbody2D::onDestroy() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace engine
