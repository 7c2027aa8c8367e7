#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Sprite.h"

namespace engine {

class Engine;

// Sprites by name, sized without a display.
//
// Naming: a sprite's name is its path under "Sprites/" without the file
// extension ("Units/01002/body" is Sprites/Units/01002/body.svg, or .png when
// there is no SVG). An optional "@palette" suffix asks for the same drawing
// with its <style> block replaced by Sprites/Palettes/<palette>.css
// ("Units/01002/body@shadow" is the enemy look).
//
// Size: an SVG's root width/height (px, or the viewBox size when absent) and a
// PNG's pixel size, divided by the pixels per unit (100 unless told). A
// sidecar Sprites/<name>.json may set {"pixelsPerUnit": n, "pivot": [x, y],
// "size": [w, h]} (size in world units wins over the picture's).
//
// A missing sprite (or an SVG file cut short) logs one error naming it and
// answers a 1 x 1 placeholder, so a scene with a lost picture still runs and
// shows where it should be.
class SpriteCatalog {
public:
    explicit SpriteCatalog(Engine& engine) : engine_(engine) {}

    // The engine's catalog, made on first use.
    static SpriteCatalog& of(Engine& engine);

    const Sprite& find(std::string_view name);
    bool exists(std::string_view name);

    static constexpr std::string_view kFolder = "Sprites/";
    static constexpr std::string_view kPaletteFolder = "Sprites/Palettes/";
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // The root <svg> element's size in user units, from width/height or the
    // viewBox; false when neither is readable.
    static bool parseSvgSize(std::string_view svg, Vec2& size);
    // True when the document ends by closing its root <svg> element (a file
    // cut short does not).
    static bool closesSvg(std::string_view svg);
    // Width and height from a PNG's header; false when it is not a PNG.
    static bool parsePngSize(const unsigned char* data, std::size_t length, Vec2& size);

private:
    Sprite load(std::string_view name);

    Engine& engine_;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache_;
};

}  // namespace engine
