/*
 * Mirrors the panel's ScreenAnchor once, in start(), when the outcome is "loss".
 */
#include "game/ui/ResultPanelSide.h"

#include <string_view>

#include "engine/GameObject.h"
#include "game/battle/BattleOutcome.h"
#include "game/ui/ScreenAnchor.h"

namespace Com::Quenby::Ostral {

void ResultPanelSide::start() {
    auto* anchor = gameObject().getComponent<Utility::ScreenAnchor>();
    if (!anchor || !stageCtrl || std::string_view(BattleOutcome::Outcome(*stageCtrl)) != "loss") return;
    // Both signs must flip together: anchor -1 with offset 3 becomes 1 with -3, equally far from
    // the other edge.
    anchor->anchor.x = -anchor->anchor.x;
    anchor->offset.x = -anchor->offset.x;
}

}  // namespace Com::Quenby::Ostral
