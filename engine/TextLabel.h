#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A line (or wrapped block) of UTF-8 text at its object's transform, drawn in
// the same z order as sprites. Sizes are world units, so text scales with the
// window like everything else. The object's scale and rotation apply; a
// mirroring scale does not (text stays readable on mirrored objects).
class TextLabel : public Component {
public:
    enum class Alignment { Left, Center, Right };

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Height of a line in world units (the font's point size at the window's
    // pixels per unit).
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Color color() const { return color_; }
    void setColor(Color c);
    // Which point of the text sits at the object's position: the left end,
    // the middle or the right end of the line, vertically centred.
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    // Wrap width in world units; 0 keeps one line.
    float maxWidth() const { return maxWidth_; }
    void setMaxWidth(float w);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Rises on every change of what the text looks like; renderers keep a
    // picture of the text until it does.
    std::uint64_t revision() const { return revision_; }

    static bool parseAlignment(std::string_view name, Alignment& out);

private:
    std::string text_;
    float fontSize_ = 0.5f;
    Color color_ = Color::white();
    Alignment alignment_ = Alignment::Center;
    float maxWidth_ = 0.0f;
    int sortingOrder_ = 0;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
