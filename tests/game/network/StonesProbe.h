#pragma once

#include "engine/Component.h"
#include "game/core/Config.h"
#include "game/network/IStones.h"

namespace testsupport {

// A stone counter that remembers what it was asked to draw.
struct StonesProbe : engine::Component, Com::Quenby::Ostral::Interface::IStones {
    void Draw() override {
        ++draws;
        shown = Com::Quenby::Ostral::Config::GetNumOfSummonStone();
    }
    int draws = 0;
    int shown = -1;
};

}  // namespace testsupport
