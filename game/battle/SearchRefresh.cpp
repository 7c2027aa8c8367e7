/*
 * Passes the frame step and the loss of single objects on to each registered controller, which
 * updates its own target indexes; losses during scene teardown are ignored.
 */
#include "game/battle/SearchRefresh.h"

#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"

namespace Com::Quenby::Ostral {

void SearchRefresh::step() {
    for (auto* c : ctrls_) c->MarkSearchesMoved();
}

void SearchRefresh::onObjectDeactivated(engine::GameObject& object) {
    if (scene_.tearingDown()) return;
    for (auto* c : ctrls_) c->ObjectLeft(object);
}

void SearchRefresh::onObjectDestroyed(engine::GameObject& object) {
    if (scene_.tearingDown()) return;
    for (auto* c : ctrls_) c->ObjectLeft(object);
}

}  // namespace Com::Quenby::Ostral
