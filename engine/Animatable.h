#pragma once

#include "engine/Math.h"

namespace engine {

// What an animation clip can drive on a component besides the transform.
// Renderers and colliders implement these so the animator never has to know
// their concrete types.

// A component with a colour a "color" track sets (a sprite renderer's tint,
// a label's colour). Every ColorTarget on the track's object receives it.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual void setAnimatedColor(Color color) = 0;
};

// Marks a component (a collider) whose enabled flag a "colliderEnabled" track
// switches with Component::setEnabled.
class ColliderTarget {
public:
    virtual ~ColliderTarget() = default;
};

}  // namespace engine
