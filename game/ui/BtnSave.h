#pragma once

#include "game/ui/FadeOutButton.h"

namespace Com::Quenby::Ostral::Button {

// Fades out back to the top menu.
class BtnSave final : public FadeOutButton {
public:
    void NextAction() override;
};

}  // namespace Com::Quenby::Ostral::Button
