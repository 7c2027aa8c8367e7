/*
 * Registers a handler on waking that destroys the component's own object when "eventDestory"
 * arrives.
 */
#include "game/ui/ObjectDestroy.h"

#include "engine/Scene.h"

namespace Com::Quenby::Ostral::Effect {

void ObjectDestroy::awake() {
    answer("eventDestory", [this](const engine::EventArgs&) { eventDestory(); });
}

void ObjectDestroy::eventDestory() { scene().destroy(gameObject()); }

}  // namespace Com::Quenby::Ostral::Effect
