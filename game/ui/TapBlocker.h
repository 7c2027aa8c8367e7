#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace Com::Quenby::Ostral {

// Takes the taps and drags that reach its object's touch rectangle and
// does nothing with them: a panel over the screen keeps what lies behind it
// from being touched.
class TapBlocker final : public engine::Component, public engine::PointerHandler {};

}  // namespace Com::Quenby::Ostral
