/*
 * Drives a text field through queued input events, the way a player would, and checks its text,
 * cursor, focus and labels. Each helper queues events and runs a frame, since the field gets them
 * only when a frame is run. Editing starts with a tap or beginEditing(), and the platform's text
 * input must be on just as long as a field is being edited. Editing commands arrive as control
 * characters inside the text, so one string can move the cursor, delete and insert in turn.
 */
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/InputRouter.h"
#include "engine/TextInput.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputEvent;
using engine::TextField;

class TextFieldTest : public testsupport::EngineTest {
protected:
    TextFieldTest() {
        auto& o = scene().createObject("code");
        // The same point is tapped in the first test, so it must stay inside the 400 by 60
        // rectangle.
        o.setLocalPosition({640, 360});
        auto& r = o.addComponent<engine::UiRect>();
        r.setSpace(engine::UiRect::Space::Screen);
        r.setSize({400, 60});
        field = &o.addComponent<TextField>();
        field->onChanged = [this](const std::string& t) { changes.push_back(t); };
        field->onSubmit = [this](const std::string& t) { submitted.push_back(t); };
    }
    // The cast is unchecked, so the fixture's engine has to run on the headless backend.
    void queue(InputEvent e) { static_cast<engine::HeadlessBackend&>(engine_.backend()).queue(std::move(e)); }
    void type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        queue(e);
        frames(1);
    }
    // Press and release are queued together and handled in one frame; the one event object is
    // reused with its type changed.
    void tap(engine::Vec2 s) {
        InputEvent e;
        e.type = InputEvent::Type::PointerDown;
        e.screen = s;
        queue(e);
        e.type = InputEvent::Type::PointerUp;
        queue(e);
        frames(1);
    }
    bool platformTextOn() { return engine::TextInput::of(engine_).active(); }

    TextField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
};

TEST_F(TextFieldTest, TypingReachesOnlyAFocusedField) {
    type("abc");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(platformTextOn());
    tap({640, 360});
    EXPECT_TRUE(field->editing());
    EXPECT_TRUE(platformTextOn());
    type("AB12");
    type("cd");
    EXPECT_EQ(field->text(), "AB12cd");
    // One notification per text event, not per character. The "abc" typed before the tap is gone,
    // not saved up for later.
    EXPECT_EQ(changes, (std::vector<std::string>{"AB12", "AB12cd"}));
}

TEST_F(TextFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
    field->setMaxLength(4);
    field->beginEditing();
    type(
        "a\xE3\x81\x82"
        "b");  // a, HIRAGANA A, b
    // Three characters but five bytes, as the HIRAGANA A takes three; the backspaces below must
    // remove one character at a time.
    EXPECT_EQ(field->length(), 3u);
    type("\b");
    EXPECT_EQ(field->text(), "a\xE3\x81\x82");
    type("\b");
    EXPECT_EQ(field->text(), "a");
    type("xyz12345\t\x01");  // over the limit, and control characters
    // With "a" in place and a limit of 4, just x, y and z still fit.
    EXPECT_EQ(field->text(), "axyz");
    type("\xFF\xC3");  // broken UTF-8 is dropped
    EXPECT_EQ(field->text(), "axyz");
}

TEST_F(TextFieldTest, LineEndSubmitsAndEndsEditing) {
    field->beginEditing();
    type("GIFT\r");
    EXPECT_EQ(submitted, (std::vector<std::string>{"GIFT"}));
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(platformTextOn());
    type("more");
    EXPECT_EQ(field->text(), "GIFT");
}

TEST_F(TextFieldTest, SwitchingTheFieldOffEndsEditing) {
    field->beginEditing();
    // No frame is run here: focus and platform input must be released within the call itself.
    field->gameObject().setActive(false);
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(platformTextOn());
    EXPECT_EQ(scene().system<engine::InputRouter>().focusedField(), nullptr);
}

TEST_F(TextFieldTest, OnlyOneFieldIsFocused) {
    auto& other = scene().createObject("other").addComponent<TextField>();
    field->beginEditing();
    other.beginEditing();
    EXPECT_FALSE(field->editing());
    EXPECT_TRUE(other.editing());
    // The first field's end of editing must not switch off the input that the second one now
    // needs.
    EXPECT_TRUE(platformTextOn());
    type("x");
    EXPECT_EQ(other.text(), "x");
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldTest, TheCursorMovesByCharactersAndTextGoesInWhereItIs) {
    field->beginEditing();
    type("ac");
    // The cursor goes from 2 to 1, so "b" lands between "a" and "c" and leaves the cursor at 2.
    type("\x02");  // left
    type("b");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->cursor(), 2u);
    type("\x01\xE3\x81\x82");  // home, then HIRAGANA A
    EXPECT_EQ(field->text(),
              "\xE3\x81\x82"
              "abc");
    // The cursor stands at 1 after the insert; left takes it to 0, and delete then removes all
    // three bytes of that character.
    type("\x02\x7F");  // left over the whole character, delete it
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->cursor(), 0u);
    type("\x06\b");  // right, backspace
    EXPECT_EQ(field->text(), "bc");
    type("\x05\x06\x7F");  // end; right and delete there do nothing
    EXPECT_EQ(field->text(), "bc");
    EXPECT_EQ(field->cursor(), 2u);
    type("\x01\x02\b");  // left and backspace at the start do nothing
    EXPECT_EQ(field->text(), "bc");
    field->setText("new");
    EXPECT_EQ(field->cursor(), 3u);
}

TEST_F(TextFieldTest, LabelsShowTheTextACaretWhileEditingAndThePlaceholderWhileEmpty) {
    auto& text = scene().createObject("text").addComponent<engine::TextLabel>();
    auto& hint = scene().createObject("hint").addComponent<engine::TextLabel>();
    hint.setText("Gift code");
    field->setLabels(&text, &hint);
    EXPECT_EQ(text.text(), "");
    EXPECT_TRUE(hint.gameObject().activeSelf());
    field->beginEditing();
    // Two characters and one step left put the cursor at 1, hence the caret between them.
    type("ab\x02");
    EXPECT_EQ(text.text(), "a|b");
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // The caret blinks: over a second of frames it is both shown and hidden.
    bool shown = false, hidden = false;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        bool caret = text.text() == "a|b";
        (caret ? shown : hidden) = true;
        EXPECT_TRUE(caret || text.text() == "ab") << text.text();
    }
    EXPECT_TRUE(shown && hidden);
    // The caret must go at once, whichever half of its blink it was in.
    field->endEditing();
    EXPECT_EQ(text.text(), "ab");
    field->setText("");
    EXPECT_TRUE(hint.gameObject().activeSelf());
}

}  // namespace
