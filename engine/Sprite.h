#pragma once

#include <filesystem>
#include <string>

#include "engine/Math.h"

namespace engine {

// What the engine knows of a sprite without drawing it: where its picture is
// and how big it is in world units. Made by SpriteCatalog.
struct Sprite {
    enum class Format { Missing, Svg, Png };

    std::string name;      // as asked for, palette suffix included ("Units/01002/body@shadow")
    std::string baseName;  // without the palette suffix
    std::string palette;   // "" for the drawing's own colours
    std::filesystem::path file;
    Format format = Format::Missing;
    Vec2 size{1.0f, 1.0f};         // world units
    Vec2 pivot{0.5f, 0.5f};        // fraction of the size, from the bottom-left corner
    float pixelsPerUnit = 100.0f;  // picture pixels (SVG user units) per world unit

    bool found() const { return format != Format::Missing; }
};

}  // namespace engine
