#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Com::Quenby::Ostral::Utility {

// Keeps a root object at a fixed place relative to an edge, a corner or the
// centre of what the main camera shows, whatever the screen's shape: the
// HUD and the menus' corner buttons stay on the screen at 4:3 and at 21:9
// alike. The place is given as it is on the 16:9 reference view (10 units
// high), from which the anchor point and the offset to it are taken.
//
// On a view narrower than the reference (a battle on a 4:3 screen keeps its
// height and shows less of the field) the object also shrinks by the ratio
// of the widths, offset included, so that rows laid out for 16:9 still fit
// side by side.
class ScreenAnchor final : public engine::Component {
public:
    static constexpr float ReferenceHalfHeight = 5.0f;
    static constexpr float ReferenceHalfWidth = 5.0f * 16.0f / 9.0f;

    // -1 the left (bottom) edge, 0 the centre, 1 the right (top) edge.
    engine::Vec2 anchor;
    // From the anchor point to the object, in units of the reference view.
    engine::Vec2 offset;

    // Anchors `o` at `anchor`, keeping the place it has on the reference view.
    static ScreenAnchor& Add(engine::GameObject& o, engine::Vec2 anchor);

    // The object's place and scale for a view of `view` (world units).
    static engine::Vec2 Place(engine::Bounds view, engine::Vec2 anchor, engine::Vec2 offset);
    static float Scale(engine::Bounds view);

    void start() override { Follow(); }
    void update() override { Follow(); }

private:
    void Follow();

    engine::Vec3 baseScale_{1.0f, 1.0f, 1.0f};
    bool scaleKept_ = false;
};

}  // namespace Com::Quenby::Ostral::Utility
