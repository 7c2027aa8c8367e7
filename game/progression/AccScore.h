#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class TextLabel;
}

namespace Com::Quenby::Ostral {

// The accumulated score on the top menu: the label on its own object
// follows the stored score, rewritten in the frame after it changes.
class AccScore final : public engine::Component {
public:
    std::int32_t accScore = 0;

    void start() override;
    void update() override;

private:
    void Draw();
    engine::TextLabel* label_ = nullptr;
};

}  // namespace Com::Quenby::Ostral
