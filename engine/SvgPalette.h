#pragma once

#include <string>
#include <string_view>

namespace engine {

// Re-colours an SVG drawing by replacing its <style> block. Drawings keep
// their colours in classes (.main, .shade, .accent, .skin, .eye, .line), so a
// palette file of the same classes gives the same drawing another look.
class SvgPalette {
public:
    // The drawing with the contents of its first <style> element replaced by
    // `css`; a drawing with no <style> gets one right after its <svg> tag.
    static std::string apply(std::string_view svg, std::string_view css);
};

}  // namespace engine
