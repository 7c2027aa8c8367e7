#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral {

// One hint of a first battle; once the tutorial is completed it never shows.
class Tutorial : public engine::Component {
public:
    // Checked before the frame is drawn rather than inside the activation,
    // so a hint switched on by the controller is gone before anyone sees it.
    void update() override;
    void SetActive(bool flag);
};

}  // namespace Com::Quenby::Ostral
