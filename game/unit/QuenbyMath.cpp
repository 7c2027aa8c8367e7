#include "game/unit/QuenbyMath.h"

namespace Com::Quenby::Ostral::Common {

engine::Vec3 QuenbyMath::GetTargetPosition(engine::Vec3 position1, engine::Vec3 position2, float distance) {
    engine::Vec3 d = position1 - position2;
    float len = d.length();
    // Normalising a (near) zero vector gives zero, as the usual vector types do.
    if (len <= 1e-5f) return {};
    return d / len * distance;
}

}  // namespace Com::Quenby::Ostral::Common
