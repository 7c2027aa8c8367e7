#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class TextLabel;
}

namespace Com::Quenby::Ostral {

// A caption in both languages on its object's TextLabel: shows
// texts[Config::GetLanguage()] and follows a change of language in the
// frame it is made (it looks only when the profile has changed).
class LocalizedLabel final : public engine::Component {
public:
    std::array<std::string, 2> texts;  // Japanese, English

    void start() override;
    void update() override;
    // Shows the text of the current language at once.
    void Refresh();

private:
    engine::TextLabel* label_ = nullptr;
    std::uint64_t revision_ = 0;
};

}  // namespace Com::Quenby::Ostral
