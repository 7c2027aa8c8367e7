/*
 * Drives a text field with queued input events and checks its text, its callbacks and its focus.
 * The fixture places one field on screen and records what onChanged and onSubmit report. Events
 * take effect only when a frame runs, so the helpers queue input and then step once. Focus is
 * checked in three places that must agree: the field, the platform's text input and the scene's
 * input router.
 */
#include "engine/TextField.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/InputRouter.h"
#include "engine/TextInput.h"
#include "engine/UiRect.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputEvent;
using engine::TextField;

class TextFieldTest : public testsupport::EngineTest {
protected:
    TextFieldTest() {
        auto& o = scene().createObject("code");
        o.setLocalPosition({640, 360});
        auto& r = o.addComponent<engine::UiRect>();
        r.setSpace(engine::UiRect::Space::Screen);
        r.setSize({400, 60});
        field = &o.addComponent<TextField>();
        field->onChanged = [this](const std::string& t) { changes.push_back(t); };
        field->onSubmit = [this](const std::string& t) { submitted.push_back(t); };
    }
    // The cast relies on the test engine running on the headless backend, which is the one that
    // accepts queued events.
    void queue(InputEvent e) { static_cast<engine::HeadlessBackend&>(engine_.backend()).queue(std::move(e)); }
    void type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        queue(e);
        frames(1);
    }
    // Press and release are both queued before the single frame, so one step handles the whole
    // tap. The event object can be reused because queue takes its own copy.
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
    // There is one notification per text event, not per character, and each carries the whole text
    // so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"AB12", "AB12cd"}));
}

TEST_F(TextFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
    field->setMaxLength(4);
    field->beginEditing();
    type("a\xE3\x81\x82" "b");  // a, HIRAGANA A, b
    // The text is five bytes long, 1 + 3 + 1, but counts as three characters.
    EXPECT_EQ(field->length(), 3u);
    type("\b");
    EXPECT_EQ(field->text(), "a\xE3\x81\x82");
    type("\b");
    EXPECT_EQ(field->text(), "a");
    type("xyz12345\t\x01");  // over the limit, and control characters
    // The limit is 4 and one character is already there, so x, y and z fit and the rest is cut
    // off; the event is not refused as a whole.
    EXPECT_EQ(field->text(), "axyz");
    type("\xFF\xC3");  // broken UTF-8 is dropped
    EXPECT_EQ(field->text(), "axyz");
}

TEST_F(TextFieldTest, LineEndSubmitsAndEndsEditing) {
    field->beginEditing();
    type("GIFT\r");
    // The carriage return triggers the submit and is not part of the submitted text.
    EXPECT_EQ(submitted, (std::vector<std::string>{"GIFT"}));
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(platformTextOn());
    type("more");
    EXPECT_EQ(field->text(), "GIFT");
}

TEST_F(TextFieldTest, SwitchingTheFieldOffEndsEditing) {
    field->beginEditing();
    field->gameObject().setActive(false);
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(platformTextOn());
    // The router must forget the field too, or later typing would still be sent to a switched-off
    // object.
    EXPECT_EQ(scene().system<engine::InputRouter>().focusedField(), nullptr);
}

TEST_F(TextFieldTest, OnlyOneFieldIsFocused) {
    auto& other = scene().createObject("other").addComponent<TextField>();
    field->beginEditing();
    other.beginEditing();
    EXPECT_FALSE(field->editing());
    EXPECT_TRUE(other.editing());
    // Focus passes from one field to the other, and ending the first must not leave platform text
    // input switched off for the second.
    EXPECT_TRUE(platformTextOn());
    type("x");
    EXPECT_EQ(other.text(), "x");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
