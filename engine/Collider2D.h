#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/Animatable.h"
#include "engine/ColliderHandle.h"
#include "engine/ColliderShape.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SweptCollider.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. Colliders only report overlaps (no collision
// response): a pair where at least one side is a trigger sends contact
// start, stay (every physics step) and end to the components of both
// objects. Only enabled colliders on active objects take part; switching one
// off, or its object, or destroying it, ends its contacts at once.
class Collider2D : public Component, public ColliderTarget {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) {
        isTrigger_ = on;
        pending_ |= kRetyped;
    }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) {
        offset_ = offset;
        pending_ |= kReshaped;
    }
    // Collision layer, 0 to kLayers - 1: the world's layer matrix decides
    // which layers may touch (all of them by default).
    static constexpr int kLayers = 32;
    int layer() const { return layer_; }
    void setLayer(int layer);

    // World shape and its bounding box (centre, size), with the object's
    // lossy scale applied. Inline: the physics world makes it for every
    // collider that moved, every step.
    ColliderShape worldShape() const {
        Vec2 turned;
        return worldShape(turned);
    }
    Bounds bounds() const { return worldShape().bounds(); }
    bool overlapPoint(Vec2 worldPoint) const { return worldShape().contains(worldPoint); }
    bool overlaps(const Collider2D& other) const { return worldShape().overlaps(other.worldShape()); }

    // The rigid body on this object or its nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;

    // Registration order in the scene's physics world; orders contact callbacks.
    std::uint64_t serial() const { return serial_; }

    void awake() override;
    // Final: the world relies on them to learn that the collider joins
    // (onEnable) and to end its contacts (onDisable, onDestroy).
    void onEnable() final;
    void onDisable() final;
    void onDestroy() override;

protected:
    // What a subclass is: a circle of radius extent.x, or a box of size
    // extent, before the object's transform.
    Collider2D(ColliderShape::Kind kind, Vec2 extent) : kind_(kind), extent_(extent) { collider_ = true; }
    Vec2 extent() const { return extent_; }
    void setExtent(Vec2 extent) {
        extent_ = extent;
        pending_ |= kReshaped;  // the world's copy is made again
    }

private:
    friend class PhysicsWorld;
    friend class Component;
    // The same, and in `turned` the offset through the world rotation and
    // scale: the centre is that plus the world position, the sum the
    // transform itself makes (so a move alone can be followed bit for bit).
    ColliderShape worldShape(Vec2& turned) const {
        const GameObject& o = gameObject();
        const Vec3 s = o.lossyScale();
        const Transform2D w = o.worldTransform();
        ColliderShape shape;
        shape.kind = kind_;
        turned = {w.a * offset_.x + w.c * offset_.y, w.b * offset_.x + w.d * offset_.y};
        shape.center = {turned.x + w.tx, turned.y + w.ty};
        if (kind_ == ColliderShape::Kind::Circle)
            shape.radius = std::abs(extent_.x) * std::max(std::abs(s.x), std::abs(s.y));
        else
            shape.halfSize = {std::abs(extent_.x * s.x) * 0.5f, std::abs(extent_.y * s.y) * 0.5f};
        return shape;
    }
    ColliderShape::Kind kind_;
    Vec2 extent_;
    bool isTrigger_ = true;
    std::uint8_t layer_ = 0;
    Vec2 offset_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    ColliderHandle handle_;
    // The world's bookkeeping: the collider as swept this step. Its shape
    // is kept while the object's transformVersion() is the one
    // it was made with (a move, scale or re-parent of the object or an
    // ancestor changes it) and kReshaped is not pending (setOffset,
    // setRadius, setSize).
    SweptCollider now_;
    std::uint64_t shapeOfTransform_ = 0;
    // While the object's linearVersion() is shapeOfLinear_ (no rotation,
    // scale or parent changed) and kReshaped is not pending, a new transform
    // is a move: the shape keeps its size, its centre is turnedOffset_ plus
    // the new world position.
    std::uint64_t shapeOfLinear_ = 0;
    Vec2 turnedOffset_;
    // Changes the world has still to take in at its next step.
    static constexpr std::uint8_t kReshaped = 1, kRetyped = 2, kPairsEnded = 4;
    std::uint8_t pending_ = kReshaped;
    std::uint32_t rank_ = 0;      // index in the world's registration list
    std::uint32_t touching_ = 0;  // listed pairs it is in, not gone
    bool swept_ = false;          // it has a sweep entry (took part in the last step)
    std::uint8_t group_ = 0;      // the world's sweep group holding that entry
    bool joining_ = false;        // in the world's list of colliders that may join
    bool relayering_ = false;     // in the world's list of colliders that changed layer
    // For each kind of contact callback (start, stay, end): which of its
    // object's first `listenersOf_` components may hear it, a bit per
    // place; a component found ignoring that kind loses its bit (it never
    // hears it again). Made again, all bits set, when the object has
    // another number of components: they are only ever added, at the end.
    std::array<std::uint32_t, 3> listeners_{};
    std::uint32_t listenersOf_ = ~0u;
    // Who hears this collider's stays, worked out when first needed: no
    // component, one (stayHearer_: enabled and not ignoring stays, the only
    // one so), or several (the general path above). Forgotten whenever that
    // may change: a component added to the object, one not ignoring stays
    // switched on or off, or one found ignoring a kind of contact (Component::
    // contactListenersChanged). Its object's being active needs no watch: a
    // collider in a pair is active itself, and switched off it ends its
    // pairs at once.
    enum class StayHearing : std::uint8_t { Unknown, None, One, Several };
    // Works it out; the components it looked at (those not ignoring stays)
    // are watched from then on (Component::stayWatched_).
    void learnStayHearer();
    void forgetStayHearer() {
        stayHearer_ = nullptr;
        stayHearing_ = StayHearing::Unknown;
    }
    Component* stayHearer_ = nullptr;
    StayHearing stayHearing_ = StayHearing::Unknown;
};

}  // namespace engine
