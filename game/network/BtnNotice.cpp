/*
 * Passes a tap on to FrameNotice::SlideIn; without a frame the tap does nothing.
 */
#include "game/network/BtnNotice.h"

#include "game/network/FrameNotice.h"

namespace Com::Quenby::Ostral::Network {

void BtnNotice::onPointerTap(const engine::PointerEvent&) {
    if (frameNotice) FrameNotice::SlideIn(*frameNotice);
}

}  // namespace Com::Quenby::Ostral::Network
