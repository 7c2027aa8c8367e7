/*
 * Toggles the scene's BattlePause once for each Escape or P event in the list; a scene without one
 * ignores the keys.
 */
#include "game/ui/PauseKeys.h"

#include "engine/Scene.h"
#include "game/ui/BattlePause.h"

namespace Com::Quenby::Ostral {

void PauseKeys::step() {
    for (const engine::InputEvent& e : scene_->inputEvents()) {
        if (e.type != engine::InputEvent::Type::Key || (e.text != "Escape" && e.text != "P")) continue;
        if (BattlePause* pause = BattlePause::Of(*scene_)) pause->Toggle();
    }
}

}  // namespace Com::Quenby::Ostral
