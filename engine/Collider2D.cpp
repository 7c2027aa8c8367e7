/*
 * Ties a collider to its scene's PhysicsWorld: awake registers it, onEnable joins it, and
 * onDisable or onDestroy ends its contacts. While world_ is null, before awake and after
 * onDestroy, the world is not called and a layer change only leaves its mark in pending_.
 */
#include "engine/Collider2D.h"

#include <cassert>

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

void Collider2D::setLayer(int layer) {
    assert(layer >= 0 && layer < kLayers && "collider layer out of range");
    // The same layer again changes no pair: its pairs are not tested again.
    if (layer == layer_) return;
    layer_ = static_cast<std::uint8_t>(layer);
    pending_ |= kRetyped;
    if (world_) world_->relayer(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

void Collider2D::learnStayHearer() {
    Component* one = nullptr;
    std::size_t count = 0;
    for (const auto& c : gameObject().components()) {
        if (c->ignoredContacts() & kIgnoresStay) continue;  // for good
        // Marked before the enabled test: switching on a disabled component later must make the
        // collider forget this result.
        c->stayWatched_ = true;
        if (!c->enabled()) continue;
        one = c.get();
        ++count;
    }
    stayHearing_ = count == 0 ? StayHearing::None : count == 1 ? StayHearing::One : StayHearing::Several;
    stayHearer_ = count == 1 ? one : nullptr;
}

void Collider2D::awake() {
    world_ = &scene().system<PhysicsWorld>();
    world_->add(*this);
}

void Collider2D::onEnable() {
    if (world_) world_->join(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->endContacts(*this);
}

void Collider2D::onDestroy() {
    if (!world_) return;
    // Contacts end while the collider is still registered; only then is it removed.
    world_->endContacts(*this);
    world_->remove(*this);
    world_ = nullptr;
}

}  // namespace engine
