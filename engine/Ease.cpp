/*
 * Turns progress into an eased fraction. Both ends return before a curve is chosen, so they are
 * exact: the OutExpo formula alone would give about 0.999 at t = 1.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

float applyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            // At t = 0.5 this is about 0.338 - 0.425 = -0.088, the pull below 0.
            return c3 * t * t * t - c1 * t * t;
        }
    }
    return t;
}

}  // namespace engine
