/*
 * Holds a field's text as filtered UTF-8 and tracks whether the field is being edited. A tap or
 * beginEditing() asks the scene's InputRouter for focus; endEditing() or being disabled gives it
 * up. Typed text comes in through receiveText(), which cuts it at the first line end and passes
 * the part before it to receiveFiltered(). setText() goes through the same filter but does not
 * call onChanged.
 */
#include "engine/TextField.h"

#include "engine/InputRouter.h"
#include "engine/Scene.h"

namespace engine {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the UTF-8 sequence starting with `lead`, 0 when invalid.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII characters, so they are refused.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::size_t countCodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// Continuation bytes go first, then the lead byte: "é" (C3 A9) loses A9, then C3.
void popCodePoint(std::string& s) {
    while (!s.empty() && isContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void TextField::awake() { scene().system<InputRouter>(); }

void TextField::onDisable() { endEditing(); }

void TextField::onPointerTap(const PointerEvent&) { beginEditing(); }

std::size_t TextField::length() const { return countCodePoints(text_); }

void TextField::setText(std::string text) {
    text_.clear();
    receiveFiltered(text);
}

void TextField::beginEditing() {
    if (editing_ || !isActiveAndEnabled()) return;
    editing_ = true;
    scene().system<InputRouter>().focus(*this);
}

void TextField::endEditing() {
    if (!editing_) return;
    editing_ = false;
    if (auto* router = scene().findSystem<InputRouter>()) router->unfocus(*this);
}

bool TextField::receiveFiltered(const std::string& typed) {
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        unsigned char lead = static_cast<unsigned char>(typed[i]);
        std::size_t len = sequenceLength(lead);
        if (len == 0 || i + len > typed.size()) {
            ++i;  // a stray byte: dropped
            continue;
        }
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) valid = valid && isContinuation(static_cast<unsigned char>(typed[i + k]));
        if (!valid) {
            // Skipping just the lead keeps a good character that follows it: C3 41 still yields
            // "A".
            ++i;
            continue;
        }
        if (len == 1 && (lead < 0x20 || lead == 0x7F)) {
            if (lead == '\b' && !text_.empty()) {
                popCodePoint(text_);
                changed = true;
            }
            i += 1;
            continue;
        }
        // Checked per character: with a limit of 3 and "ab" held, typing "cd" adds only "c".
        if (maxLength_ == 0 || countCodePoints(text_) < maxLength_) {
            text_.append(typed, i, len);
            changed = true;
        }
        i += len;
    }
    return changed;
}

void TextField::receiveText(const std::string& typed) {
    // Text up to a line end is typed; the line end submits.
    std::size_t end = typed.find_first_of("\r\n");
    bool changed = receiveFiltered(typed.substr(0, end));
    if (changed && onChanged) onChanged(text_);
    if (end != std::string::npos) {
        // Editing ends before onSubmit runs, so the callback can call beginEditing() and keep the
        // focus. Text after the line end is discarded.
        endEditing();
        if (onSubmit) onSubmit(text_);
    }
}

}  // namespace engine
