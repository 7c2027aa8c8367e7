#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Com::Quenby::Ostral::Utility {

// Scales its object, keeping the picture's proportions, so that its sprite
// covers the whole view of the main camera (a backdrop drawn for 16:9 on a
// 4:3 or a 21:9 screen); never below its own size. Refits when the view's
// size changes.
class CoverView final : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Vec2 fitted_;
};

}  // namespace Com::Quenby::Ostral::Utility
