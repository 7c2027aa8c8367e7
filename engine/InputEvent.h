#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {

// What a platform backend reports from the machine, in arrival order.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Text, Key, Pause, Resume, Quit, Resize };
    Type type = Type::PointerDown;
    Vec2 screen;  // pixels, origin top-left
    int pointerId = 0;
    std::string text;  // Text: UTF-8 typed text; Key: the key's name ("Escape", "P"), while no text field takes keys
    int width = 0;     // Resize
    int height = 0;
};

}  // namespace engine
