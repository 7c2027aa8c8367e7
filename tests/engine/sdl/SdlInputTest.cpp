/*
 * Feeds hand-made SDL events into SDL's own queue and checks what the engine turns them into. Most
 * tests push events through the fixture's helpers or directly, then read the translation back with
 * poll(), which calls the window's pollEvents. The tap, drag and quit tests run whole engine
 * frames instead, so the events also pass through the engine's dispatch to a Recorder on a scene
 * object. The queue is shared state: the exact counts and orders hold only because it is emptied
 * before each test begins.
 */
#include <string>
#include <vector>

#include "engine/PointerHandler.h"
#include "engine/TextInput.h"
#include "engine/UiRect.h"
#include "support/WindowFixture.h"

namespace {

using Type = engine::InputEvent::Type;

class SdlInputTest : public testsupport::WindowTest {
protected:
    // Opening a window makes SDL queue events of its own, such as gaining focus. Left there, they
    // would come out of a test's first poll and upset its exact event count.
    SdlInputTest() {
        // Drop what the window said while opening.
        std::vector<engine::InputEvent> ignored;
        window().pollEvents(ignored);
    }
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which one is filled. The zeroed event leaves the source mouse at 0,
    // which differs from SDL_TOUCH_MOUSEID, so it counts as a real mouse.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, not pixels: x 0.5 is
    // expected to come out as kWidth * 0.5.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Takes everything off the queue, so a second call returns only what was pushed after the
    // first.
    std::vector<engine::InputEvent> poll() {
        std::vector<engine::InputEvent> out;
        window().pollEvents(out);
        return out;
    }
};

// Records what the pointer did to its object.
struct Recorder : engine::Component, engine::PointerHandler {
    std::vector<std::string> calls;
    engine::Vec2 lastWorld;
    void onPointerTap(const engine::PointerEvent&) override { calls.push_back("tap"); }
    void onBeginDrag(const engine::PointerEvent&) override { calls.push_back("begin"); }
    void onDrag(const engine::PointerEvent& e) override {
        calls.push_back("drag");
        lastWorld = e.worldPosition.xy();
    }
    void onEndDrag(const engine::PointerEvent&) override { calls.push_back("end"); }
};

// The mouse is pointer 0; fingers are numbered from 1, so the two never share a number.
TEST_F(SdlInputTest, MouseBecomesPointerEventsInPixels) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONUP, 31, 41);
    auto ev = poll();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, Type::PointerDown);
    EXPECT_EQ(ev[0].screen, engine::Vec2(10, 20));
    EXPECT_EQ(ev[1].type, Type::PointerMove);
    EXPECT_EQ(ev[1].screen, engine::Vec2(30, 40));
    EXPECT_EQ(ev[2].type, Type::PointerUp);
    EXPECT_EQ(ev[2].pointerId, 0);
}

// Five events go in and four come out. Finger 77 gets pointer 1 and finger 99 gets 2; lifting 77
// frees 1, and finger 55 takes it while 99 still holds 2.
TEST_F(SdlInputTest, FingersGetTheirOwnPointersAndTouchMiceAreDropped) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.25f, 0.0f);
    // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. Passing this one on would
    // count the same touch twice.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&synthetic);
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f);  // takes the first finger's number again
    auto ev = poll();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].pointerId, 1);
    EXPECT_EQ(ev[0].screen, engine::Vec2(kWidth * 0.5f, kHeight * 0.5f));
    EXPECT_EQ(ev[1].pointerId, 2);
    EXPECT_EQ(ev[2].type, Type::PointerUp);
    EXPECT_EQ(ev[2].pointerId, 1);
    EXPECT_EQ(ev[3].pointerId, 1);
}

// Focus loss pauses, and minimising while already paused adds nothing. Restoring does not resume,
// because the focus is still away; only its return does.
TEST_F(SdlInputTest, FocusAndMinimiseGiveOnePauseAndOneResume) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);  // still without focus
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    auto ev = poll();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, Type::Pause);
    EXPECT_EQ(ev[1].type, Type::Resume);
}

TEST_F(SdlInputTest, TypedTextOnlyWhileAFieldWantsIt) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed 32-byte array. These three characters take 9 bytes in
    // UTF-8 plus the terminator, so they fit.
    std::strcpy(t.text.text, "ギフト");
    SDL_PushEvent(&t);
    // This poll also removes the unwanted text from the queue, so it cannot turn up once the field
    // is active.
    EXPECT_TRUE(poll().empty());

    engine::TextInput::of(*engine_).setActive(true);
    SDL_PushEvent(&t);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&k);
    auto ev = poll();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, Type::Text);
    EXPECT_EQ(ev[0].text, "ギフト");
    EXPECT_EQ(ev[1].text, "\b");
}

TEST_F(SdlInputTest, EditingKeysAndPasteBecomeTheFieldsControlText) {
    engine::TextInput::of(*engine_).setActive(true);
    // Only the first line of the clipboard is expected to arrive: the paste stops before the line
    // break, which would otherwise read as the Return key's text.
    ASSERT_EQ(SDL_SetClipboardText("GIFT-2027\nsecond line"), 0) << SDL_GetError();
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string text;
    };
    // Editing keys reach the field as single control characters in the same Text events as typed
    // text. Ctrl+V and Shift+Insert both paste.
    const Case cases[] = {
        {SDLK_RETURN, 0, "\n"},
        {SDLK_DELETE, 0, "\x7F"},
        {SDLK_LEFT, 0, "\x02"},
        {SDLK_RIGHT, 0, "\x06"},
        {SDLK_HOME, 0, "\x01"},
        {SDLK_END, 0, "\x05"},
        {SDLK_v, KMOD_LCTRL, "GIFT-2027"},
        {SDLK_INSERT, KMOD_LSHIFT, "GIFT-2027"},
    };
    for (const auto& c : cases) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = c.key;
        k.key.keysym.mod = c.mod;
        SDL_PushEvent(&k);
        auto ev = poll();
        ASSERT_EQ(ev.size(), 1u) << c.key;
        EXPECT_EQ(ev[0].type, Type::Text);
        EXPECT_EQ(ev[0].text, c.text) << c.key;
    }
    // Without a modifier none of these keys gives text from the key press itself. A typed letter
    // comes as a separate SDL_TEXTINPUT event, so sending it here too would enter it twice.
    for (SDL_Keycode plain : {SDLK_v, SDLK_INSERT, SDLK_a}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = plain;
        SDL_PushEvent(&k);
        EXPECT_TRUE(poll().empty()) << plain;
    }
}

// With no field taking keys, a key press is a Key event named as SDL names
// it, once: its repeats are dropped.
TEST_F(SdlInputTest, KeysOutsideATextFieldAreKeyEventsByName) {
    for (bool repeat : {false, true}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = SDLK_ESCAPE;
        k.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&k);
        // SDL_PushEvent copies the event, so the same variable can be changed and pushed again.
        // SDL names this key with a capital, hence "P" below.
        k.key.keysym.sym = SDLK_p;
        SDL_PushEvent(&k);
        auto ev = poll();
        if (repeat) {
            EXPECT_TRUE(ev.empty());
            continue;
        }
        ASSERT_EQ(ev.size(), 2u);
        EXPECT_EQ(ev[0].type, Type::Key);
        EXPECT_EQ(ev[0].text, "Escape");
        EXPECT_EQ(ev[1].text, "P");
    }
}

// Press and release one pixel apart within a single frame still make a tap. In the second half the
// pointer moves 20 pixels and then on to world x = 2, which gives one begin, a drag for each of
// the two motions and one end, with no tap after it.
TEST_F(SdlInputTest, TapAndDragReachAPointerHandler) {
    auto& target = scene().createObject("target");
    target.addComponent<engine::UiRect>().setSize({4, 4});
    auto& rec = target.addComponent<Recorder>();
    auto centre = pixelOf(0, 0);

    mouse(SDL_MOUSEBUTTONDOWN, centre.x, centre.y);
    mouse(SDL_MOUSEBUTTONUP, centre.x + 1, centre.y);
    engine_->runFrame();
    EXPECT_EQ(rec.calls, std::vector<std::string>{"tap"});

    // Forgets the tap, so the second list holds the drag's calls alone.
    rec.calls.clear();
    auto to = pixelOf(2, 0);
    mouse(SDL_MOUSEBUTTONDOWN, centre.x, centre.y);
    engine_->runFrame();
    mouse(SDL_MOUSEMOTION, centre.x + 20, centre.y);  // past the drag threshold
    mouse(SDL_MOUSEMOTION, to.x, to.y);
    engine_->runFrame();
    mouse(SDL_MOUSEBUTTONUP, to.x, to.y);
    engine_->runFrame();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_NEAR(rec.lastWorld.x, 2.0f, 0.1f);
}

// The frame that meets the quit event returns false, which tells the caller to stop running
// frames.
TEST_F(SdlInputTest, QuitEndsTheRun) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_FALSE(engine_->runFrame());
}

}  // namespace
