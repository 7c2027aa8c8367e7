/*
 * Stores how a label looks and raises revision_ only when a setter receives a value that differs,
 * so setting the same text or colour every frame does not make renderers redo their picture.
 */
#include "engine/TextLabel.h"

namespace engine {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

void TextLabel::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    ++revision_;
}

void TextLabel::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    ++revision_;
}

void TextLabel::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    ++revision_;
}

void TextLabel::setMaxWidth(float w) {
    if (w == maxWidth_) return;
    maxWidth_ = w;
    ++revision_;
}

// Matches exact lower-case names; any other name returns false and leaves out untouched, so a
// default put there beforehand survives.
bool TextLabel::parseAlignment(std::string_view name, Alignment& out) {
    if (name == "left")
        out = Alignment::Left;
    else if (name == "center")
        out = Alignment::Center;
    else if (name == "right")
        out = Alignment::Right;
    else
        return false;
    return true;
}

}  // namespace engine
