#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral::Effect {

// A marker component of hit templates; it has no behaviour.
class Hit : public engine::Component {};

}  // namespace Com::Quenby::Ostral::Effect
