#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// Fades out to the roster and formation screen.
class BtnFormation final : public FadeOutButton {
public:
    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
