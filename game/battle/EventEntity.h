#pragma once

#include <optional>
#include <string>

namespace Com::Quenby::Ostral::Entity {

// What the wave player asks of one frame: at most one sortie and a rush flag.
class EventEntity {
public:
    bool OnRush = false;
    // The enemy unit code to send this frame; empty for none.
    std::optional<std::string> SortieUnitCode;
};

}  // namespace Com::Quenby::Ostral::Entity
