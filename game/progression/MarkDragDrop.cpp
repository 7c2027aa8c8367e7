/*
 * Hides the drag hint first, so an unsuitable unit leaves none, then sets it 1.6 above the icon;
 * an icon at depth -2.0 gets it at -2.5.
 */
#include "game/progression/MarkDragDrop.h"

#include "engine/GameObject.h"
#include "game/progression/SelectableUnit.h"

namespace Com::Quenby::Ostral {

void MarkDragDrop::DoActive(SelectableUnit& unit) {
    gameObject().setActive(false);
    if (!unit.IsEnable() || unit.GetSelected()) return;
    const engine::Vec3 at = unit.gameObject().worldPosition();
    gameObject().setWorldPosition({at.x, at.y + 1.6f, at.z - 0.5f});
    gameObject().setActive(true);
}

}  // namespace Com::Quenby::Ostral
