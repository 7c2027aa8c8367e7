#pragma once

#include "engine/Component.h"
#include "game/unit/IConfirm.h"

namespace Com::Quenby::Ostral {

// Answers the quit dialog: the application closes.
class QuitGame final : public engine::Component, public Interface::IConfirm {
public:
    void DoConfirmOk() override;
};

}  // namespace Com::Quenby::Ostral
