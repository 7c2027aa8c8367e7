/*
 * Edits a UTF-8 string at a byte cursor and mirrors it into labels. Typed text enters through
 * receiveText, which cuts it at the first line end, passes it through receiveFiltered and then
 * fires the callbacks. setText uses the same filter but calls neither callback. Every cursor move
 * lands on a character boundary, which the erase and insert steps rely on.
 */
#include "engine/TextField.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/InputRouter.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t countCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// Steps back over continuation bytes to a lead byte: in "aé" (3 bytes) offset 3 gives 1, and 1
// gives 0.
std::size_t previousBoundary(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && isContinuation(static_cast<unsigned char>(s[at]))) --at;
    return at;
}

std::size_t nextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && isContinuation(static_cast<unsigned char>(s[at]))) ++at;
    return at;
}

constexpr unsigned char kHome = 0x01, kLeft = 0x02, kEnd = 0x05, kRight = 0x06, kDelete = 0x7F;

}  // namespace

void TextField::awake() { scene().system<InputRouter>(); }

void TextField::update() {
    // Labels are rewritten here only when the caret's blink phase differs from the one last drawn.
    if (label_ && caretShown() != shownCaret_) refreshLabels();
}

void TextField::onDisable() { endEditing(); }

void TextField::onPointerTap(const PointerEvent&) { beginEditing(); }

std::size_t TextField::length() const { return countCodePoints(text_); }

std::size_t TextField::cursor() const { return countCodePoints(std::string_view(text_).substr(0, cursor_)); }

void TextField::setText(std::string text) {
    text_.clear();
    cursor_ = 0;
    // Control characters act as keys here too, so "ab\bc" leaves "ac"; a line end is dropped and
    // does not submit.
    receiveFiltered(text);
    refreshLabels();
}

void TextField::setLabels(TextLabel* text, TextLabel* placeholder) {
    label_ = text;
    placeholder_ = placeholder;
    refreshLabels();
}

void TextField::beginEditing() {
    if (editing_ || !isActiveAndEnabled()) return;
    // Set before focus is asked for, so a nested call returns at once.
    editing_ = true;
    scene().system<InputRouter>().focus(*this);
    editingSince_ = engine().time().time();
    refreshLabels();
}

void TextField::endEditing() {
    if (!editing_) return;
    editing_ = false;
    if (auto* router = scene().findSystem<InputRouter>()) router->unfocus(*this);
    refreshLabels();
}

void TextField::applyKey(unsigned char key, bool& changed) {
    switch (key) {
        case '\b':
            if (cursor_ > 0) {
                std::size_t from = previousBoundary(text_, cursor_);
                text_.erase(from, cursor_ - from);
                cursor_ = from;
                changed = true;
            }
            break;
        case kDelete:
            if (cursor_ < text_.size()) {
                // The cursor stays put: the following text moves up to it.
                text_.erase(cursor_, nextBoundary(text_, cursor_) - cursor_);
                changed = true;
            }
            break;
        case kLeft:
            cursor_ = previousBoundary(text_, cursor_);
            break;
        case kRight:
            cursor_ = nextBoundary(text_, cursor_);
            break;
        case kHome:
            cursor_ = 0;
            break;
        case kEnd:
            cursor_ = text_.size();
            break;
        default:
            break;  // other control characters are dropped
    }
}

bool TextField::receiveFiltered(const std::string& typed) {
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t len = utf8::sequenceLength(typed, i);
        if (len == 0) {
            // Advancing a single byte lets decoding pick up again at the next valid sequence.
            ++i;  // a stray byte: dropped
            continue;
        }
        auto lead = static_cast<unsigned char>(typed[i]);
        if (len == 1 && (lead < 0x20 || lead == kDelete)) {
            applyKey(lead, changed);
        } else if (maxLength_ == 0 || length() < maxLength_) {
            text_.insert(cursor_, typed, i, len);
            cursor_ += len;
            changed = true;
        }
        i += len;
    }
    return changed;
}

void TextField::receiveText(const std::string& typed) {
    // Text up to a line end is typed; the line end submits.
    std::size_t end = typed.find_first_of("\r\n");
    std::size_t cursorBefore = cursor_;
    // With no line end, end is npos and substr takes the whole input; anything after a line end is
    // discarded.
    bool changed = receiveFiltered(typed.substr(0, end));
    // A cursor move alone also restarts the blink and redraws, but does not call onChanged.
    if (changed || cursor_ != cursorBefore) {
        editingSince_ = engine().time().time();
        refreshLabels();
    }
    if (changed && onChanged) onChanged(text_);
    if (end != std::string::npos) {
        // Editing ends before the callback runs, so onSubmit may call beginEditing to keep the
        // field open.
        endEditing();
        if (onSubmit) onSubmit(text_);
    }
}

bool TextField::caretShown() const {
    if (!editing_) return false;
    double since = engine().time().time() - editingSince_;
    // At a rate of 1 the caret shows for the first half of each second: 0.3 s after an edit it is
    // on, at 0.7 s off.
    return std::fmod(since * kBlinkRate, 1.0) < 0.5;
}

void TextField::refreshLabels() {
    shownCaret_ = caretShown();
    if (label_) {
        std::string shown = text_;
        // The bar goes into a copy, so text_ and the callbacks do not contain it.
        if (shownCaret_) shown.insert(cursor_, "|");
        label_->setText(std::move(shown));
    }
    if (placeholder_) placeholder_->gameObject().setActive(text_.empty());
}

}  // namespace engine
