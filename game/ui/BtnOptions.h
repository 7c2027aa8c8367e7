#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// Fades out to the options screen.
class BtnOptions final : public FadeOutButton {
public:
    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
