/*
 * Moves the notice frame between two fixed local positions. Both moves are static and take the
 * frame as an argument, so other components can start them without a FrameNotice pointer.
 */
#include "game/network/FrameNotice.h"

#include "engine/Tween.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Network {

void FrameNotice::onPointerTap(const engine::PointerEvent&) { SlideOut(gameObject()); }

void FrameNotice::SlideIn(engine::GameObject& frame) {
    engine::Tween::moveTo(frame, Const::NoticeActivePosition, 0.8f).local().ease(engine::Ease::OutElastic);
}

void FrameNotice::SlideOut(engine::GameObject& frame) {
    engine::Tween::moveTo(frame, Const::NoticeDeActivePosition, 0.5f).local().ease(engine::Ease::InBack);
}

}  // namespace Com::Quenby::Ostral::Network
