#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral::Unit {

// A marker component of effect templates; it has no behaviour.
class Effects : public engine::Component {};

}  // namespace Com::Quenby::Ostral::Unit
