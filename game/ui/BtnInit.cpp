/*
 * Erases the stored preferences before loading the title, so that it starts from an empty profile.
 */
#include "game/ui/BtnInit.h"

#include "engine/Engine.h"

namespace Com::Quenby::Ostral::Button {

void BtnInit::onPointerTap(const engine::PointerEvent&) {
    engine().preferences().deleteAll();
    engine().log().info("BtnInit: profile erased");
    engine().scenes().load("Start");
}

}  // namespace Com::Quenby::Ostral::Button
