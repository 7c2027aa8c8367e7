#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// Fades out to the online-match screen.
class BtnOnlineMatch final : public FadeOutButton {
public:
    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
