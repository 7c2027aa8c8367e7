#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral::Network {

// On the notice frame: a tap slides the frame back below the screen.
class FrameNotice : public engine::Component, public engine::PointerHandler {
public:
    void onPointerTap(const engine::PointerEvent& e) override;

    // The frame's two moves, in local coordinates: in to
    // Const::NoticeActivePosition in 0.8 s with elastic ease-out, out to
    // Const::NoticeDeActivePosition in 0.5 s with back ease-in.
    static void SlideIn(engine::GameObject& frame);
    static void SlideOut(engine::GameObject& frame);
};

}  // namespace Com::Quenby::Ostral::Network
