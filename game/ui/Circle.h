#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral::Utility {

// Turns its object about its own z axis, clockwise at `rate` degrees per
// second of game time.
class Circle final : public engine::Component {
public:
    float rate = 20.0f;

    void update() override;
};

}  // namespace Com::Quenby::Ostral::Utility
