#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class PhysicsWorld;

// Moves its object by its velocity every physics step, the velocity first
// gaining gravity (the world's gravity, -9.81 units/s² on y, times the
// gravity scale). A kinematic body ignores gravity but still moves by its
// velocity. Integration is semi-implicit Euler: v += g·dt, then p += v·dt.
class Rigidbody2D : public Component {
public:
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s) { gravityScale_ = s; }
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on) { isKinematic_ = on; }

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    float gravityScale_ = 1.0f;
    Vec2 velocity_;
    bool isKinematic_ = false;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
