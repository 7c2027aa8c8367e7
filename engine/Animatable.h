#pragma once

#include "engine/Math.h"

namespace engine {

// What an animation clip can drive on a component besides the transform.
// The engine's SpriteRenderer, TextLabel and colliders are driven directly;
// other components (the game's own) opt in through these.

// A component with a colour a "color" track sets. Every ColorTarget on the
// track's object receives it, as do its sprite renderers and text labels.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual void setAnimatedColor(Color color) = 0;
};

// Marks a component whose enabled flag a "colliderEnabled" track switches
// with Component::setEnabled, as it does for every Collider2D.
class ColliderTarget {
public:
    virtual ~ColliderTarget() = default;
};

}  // namespace engine
