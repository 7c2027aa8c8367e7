#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

class TextLabel;

// A one-line text entry with a cursor. While focused (a tap on it, or
// beginEditing()) it receives the typed UTF-8 text of Text input events,
// inserted at the cursor. Editing keys arrive as control characters: "\b"
// removes the character before the cursor and DEL (0x7F) the one after it;
// Ctrl-B (0x02) and Ctrl-F (0x06) move the cursor one character left and
// right, Ctrl-A (0x01) and Ctrl-E (0x05) to the start and the end; "\n" or
// "\r" submits (ends editing and calls onSubmit). Other control characters,
// bytes that are not UTF-8 and text past `maxLength` characters are dropped.
// While any field is focused the engine's TextInput service is active, so
// the platform shows its keyboard or text entry.
//
// With labels set, the field draws itself: the text label shows the text,
// with a blinking "|" at the cursor while editing, and the placeholder label
// is shown only while the text is empty.
class TextField : public Component, public PointerHandler {
public:
    const std::string& text() const { return text_; }
    // Replaces the text; the cursor goes to its end.
    void setText(std::string text);
    // Characters (UTF-8 code points), not bytes; 0 means no limit.
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t n) { maxLength_ = n; }
    std::size_t length() const;
    // The cursor, as the number of characters before it.
    std::size_t cursor() const;

    void setLabels(TextLabel* text, TextLabel* placeholder);

    void beginEditing();
    void endEditing();
    bool editing() const { return editing_; }

    std::function<void(const std::string&)> onChanged;
    std::function<void(const std::string&)> onSubmit;

    // Called by the input router with typed text.
    void receiveText(const std::string& typed);

    // The caret blinks this many times a second (on half, off half).
    static constexpr float kBlinkRate = 1.0f;

    void awake() override;
    void update() override;
    void onDisable() override;
    void onPointerTap(const PointerEvent& e) override;

private:
    friend class InputRouter;
    // Inserts printable text within the limit and applies the editing keys;
    // true if the text changed.
    bool receiveFiltered(const std::string& typed);
    void applyKey(unsigned char key, bool& changed);
    // Writes the labels for the text, the cursor and the caret's phase.
    void refreshLabels();
    bool caretShown() const;

    std::string text_;
    std::size_t cursor_ = 0;  // byte offset, always at a character boundary
    std::size_t maxLength_ = 0;
    bool editing_ = false;
    TextLabel* label_ = nullptr;
    TextLabel* placeholder_ = nullptr;
    bool shownCaret_ = false;
    double editingSince_ = 0.0;  // engine time of the last edit or focus: the caret shows right after
};

}  // namespace engine
