/*
 * Edits a copy of the drawing by plain text search, without parsing XML. Text with neither a
 * complete style element nor an svg tag comes back unchanged.
 */
#include "engine/SvgPalette.h"

namespace engine {

std::string SvgPalette::apply(std::string_view svg, std::string_view css) {
    std::string out(svg);
    std::size_t open = out.find("<style");
    if (open != std::string::npos) {
        std::size_t bodyStart = out.find('>', open);
        std::size_t close = out.find("</style>", open);
        if (bodyStart != std::string::npos && close != std::string::npos && bodyStart < close) {
            // Only the text between the tags is replaced, so attributes on the opening tag stay.
            out.replace(bodyStart + 1, close - bodyStart - 1, css);
            return out;
        }
    }
    std::size_t root = out.find("<svg");
    if (root == std::string::npos) return out;
    std::size_t end = out.find('>', root);
    if (end == std::string::npos) return out;
    out.insert(end + 1, "<style>" + std::string(css) + "</style>");
    return out;
}

}  // namespace engine
