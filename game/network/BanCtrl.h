#pragma once

#include "engine/Component.h"

namespace engine {
class TextLabel;
}

namespace Com::Quenby::Ostral::Network {

// The controller of the "Ban" scene: the suspension message in the
// profile's language and the terminal id. The scene has no way out.
class BanCtrl : public engine::Component {
public:
    engine::TextLabel* banMsg = nullptr;
    engine::TextLabel* id = nullptr;

    void start() override;
};

}  // namespace Com::Quenby::Ostral::Network
