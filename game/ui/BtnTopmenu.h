#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// The title's start button: makes the terminal id when its screen starts,
// so every later screen has one; fades out to the terms of service until
// they are accepted, to the top menu after.
class BtnTopmenu final : public FadeOutButton {
public:
    void start() override;
    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
