#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {
class AudioSource;
}

namespace Com::Quenby {
namespace Ostral {
class PlayerSelect;
}
namespace Ostral::Button {

// The tap on one player character of the top menu: it brings the character
// to the middle spot (a click unless it is there already) and selects its place.
class BtnPlayer final : public engine::Component, public engine::PointerHandler {
public:
    std::uint8_t placeNo = 1;
    PlayerSelect* playerSelect = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void onPointerTap(const engine::PointerEvent& e) override;
};

}  // namespace Ostral::Button
}  // namespace Com::Quenby
