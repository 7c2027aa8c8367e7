#include "game/battle/BtnReturn.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Button {

void BtnReturn::onEnable() {
    // Counted from when the result panel first shows the button.
    if (armed_) return;
    armed_ = true;
    accumulateTime = engine().time().time() + Const::RsulrWaitSecond;
}

void BtnReturn::update() {
    if (engine().time().time() >= accumulateTime) Leave();
}

void BtnReturn::onPointerTap(const engine::PointerEvent&) { Leave(); }

void BtnReturn::Leave() {
    // One request: the load happens at the end of the frame.
    if (left_) return;
    left_ = true;
    engine().scenes().load("Topmenu");
}

}  // namespace Com::Quenby::Ostral::Button
