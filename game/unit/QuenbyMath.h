#pragma once

#include "engine/Math.h"

namespace Com::Quenby::Ostral::Common {

// Small speed and direction helpers shared by walking units and projectiles.
class QuenbyMath {
public:
    // Distance of the aiming point used by moving objects, and the reference
    // distance their travel times are derived from.
    static constexpr float targetDistance = 100.0f;

    // normalise(position1 - position2) * distance: a direction scaled to a
    // length, not a point near position1. A zero direction stays zero.
    static engine::Vec3 GetTargetPosition(engine::Vec3 position1, engine::Vec3 position2, float distance) {
        engine::Vec3 d = position1 - position2;
        float len = d.length();
        // Normalising a (near) zero vector gives zero, as the usual vector types do.
        if (len <= 1e-5f) return {};
        return d / len * distance;
    }
    static engine::Vec3 GetTargetPosition(engine::Vec3 position1, engine::Vec3 position2) {
        return GetTargetPosition(position1, position2, targetDistance);
    }
    // GetTargetPosition(position1, position2) for a caller that has worked
    // out length = (position1 - position2).length() already.
    static engine::Vec3 GetTargetPositionOfLength(engine::Vec3 position1, engine::Vec3 position2, float length) {
        if (length <= 1e-5f) return {};
        return (position1 - position2) / length * targetDistance;
    }
    static float GetDistance(float speed, float time) { return speed * time; }
    static float GetSpeed(float distance, float time) { return distance / time; }
    static float GetTime(float distance, float speed) { return distance / speed; }
};

}  // namespace Com::Quenby::Ostral::Common
