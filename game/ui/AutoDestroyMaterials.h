#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral::Effect {

// Marks every drawn part of an effect object as owned by the effect, so
// that what the parts made for themselves goes with them. A root instance
// (IsRoot) puts a non-root instance on every object of its hierarchy
// (itself included) that has a sprite renderer, a text label or a particle
// system, as it starts.
//
// What a part makes for itself in this engine: nothing. Sprite renderers
// share one texture per sprite name (a palette is another shared name) and
// their tint is applied as they are drawn; a label's picture belongs to the
// renderer, which lets it go at the end of the first frame the label is not
// drawn in; particles are drawn with the renderer's own dot. So an instance
// has nothing to free when its object is destroyed, and none is needed: a
// destroyed effect leaves nothing behind by construction.
class AutoDestroyMaterials final : public engine::Component {
public:
    bool IsRoot = true;

    void start() override;
};

}  // namespace Com::Quenby::Ostral::Effect
