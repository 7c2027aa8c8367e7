#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// Accepts the terms of service once the screen is dark: stores the
// acceptance, then the top menu.
class BtnAgree final : public FadeOutButton {
public:
    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
