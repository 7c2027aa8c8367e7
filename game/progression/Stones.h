#pragma once

#include "engine/Component.h"
#include "game/core/Config.h"
#include "game/network/IStones.h"

namespace engine {
class TextLabel;
}

namespace Com::Quenby::Ostral {

class TopStages;

// The top menu's summon-stone counter, which also runs the timed refill
// while the menu is shown: one stone each full five-minute period after the
// refill origin while the count is at most five, one period a frame. The
// advanced origin is stored back, so a period that has been counted gives
// nothing on a later visit; a count above six (gifts) is kept and shown.
class Stones final : public engine::Component, public Interface::IStones {
public:
    engine::TextLabel* NumOfStoneString = nullptr;
    TopStages* topStages = nullptr;
    Config::DateTime startDateAndTime{};

    void start() override;
    void update() override;
    void Draw() override;
};

}  // namespace Com::Quenby::Ostral
