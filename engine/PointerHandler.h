#pragma once

#include "engine/PointerEvent.h"

namespace engine {

// Mixin for components that answer the pointer:
//   class Button : public engine::Component, public engine::PointerHandler {...};
// An object is a pointer target when it (or an ancestor) has an active,
// enabled handler and it has an enabled collider or UiRect under the pointer.
// Of all targets under the pointer the nearest (smallest world z; on a tie
// the newer object) gets the press; screen-space UiRects lie in front of the
// world.
//  - tap: down and up with the pointer never further than the drag
//    threshold from where it went down; sent to the pressed object.
//  - drag: once it moves further, begin drag, then drag on every move, then
//    end drag on release, all to the pressed object.
//  - drop: on release after a drag, to the nearest target under the pointer
//    other than the dragged object, before the end drag.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerTap(const PointerEvent& /*e*/) {}
    virtual void onBeginDrag(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onEndDrag(const PointerEvent& /*e*/) {}
    virtual void onDrop(const PointerEvent& /*e*/) {}
};

}  // namespace engine
