/*
 * Maps SDL events to engine input events appended to the caller's list. translate is the entry
 * point: it scales positions with the sizes from setSizes, consults the text flag to decide what a
 * key press means, and keeps the finger numbers and the two pause flags between calls. It does not
 * emit a resize itself but returns true, and the caller then reads the new size and calls setSizes
 * again.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include <SDL.h>

namespace engine {

namespace {

// The first line of the clipboard's text: a paste types it, and never submits.
std::string pastedLine() {
    char* clip = SDL_GetClipboardText();
    std::string text = clip ? clip : "";
    SDL_free(clip);
    // "abc\r\ndef" gives "abc". With no line break find_first_of returns npos and the whole text
    // is kept; text that starts with a break gives an empty string, which translate drops.
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

// An empty result means the key does not edit. Control and the GUI key (Command on a Mac) both
// count for pasting.
std::string SdlEventTranslator::editingKey(int key, int modifiers) {
    bool ctrl = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key) {
        case SDLK_BACKSPACE:
            return "\b";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "\n";
        case SDLK_DELETE:
            return "\x7F";
        case SDLK_LEFT:
            return "\x02";
        case SDLK_RIGHT:
            return "\x06";
        case SDLK_HOME:
            return "\x01";
        case SDLK_END:
            return "\x05";
        case SDLK_v:
            return ctrl ? pastedLine() : std::string();
        case SDLK_INSERT:
            return (modifiers & KMOD_SHIFT) != 0 ? pastedLine() : std::string();
        default:
            return {};
    }
}

void SdlEventTranslator::setSizes(int windowW, int windowH, int pixelW, int pixelH) {
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    // Mouse positions come in window coordinates: 1280 wide with 2560 pixels gives scale 2, so a
    // click at x 100 lands on pixel 200. A zero-sized window keeps scale 1 rather than dividing by
    // zero.
    scaleX_ = windowW > 0 ? float(pixelW) / float(windowW) : 1.0f;
    scaleY_ = windowH > 0 ? float(pixelH) / float(windowH) : 1.0f;
}

// Callers take paused() before changing a flag and pass it here. Minimising, then losing focus,
// gives one Pause; restoring gives nothing while focus is still away, and regaining focus gives
// the one Resume.
void SdlEventTranslator::pauseChange(bool wasPaused, std::vector<InputEvent>& out) {
    if (wasPaused == paused()) return;
    InputEvent ev;
    ev.type = paused() ? InputEvent::Type::Pause : InputEvent::Type::Resume;
    out.push_back(ev);
}

int SdlEventTranslator::fingerPointer(std::int64_t finger, bool pressing) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Only a press may claim a number, so a motion or release from a finger that was never seen
    // going down is ignored.
    if (!pressing) return -1;
    // Lowest free number from 1, so a second finger is 2 while the first stays.
    int id = 1;
    auto taken = [&](int n) {
        for (const auto& [f, p] : fingers_)
            if (p == n) return true;
        return false;
    };
    while (taken(id)) ++id;
    // With fingers A as 1 and B as 2, lifting A and touching with C gives C the number 1 while B
    // stays 2.
    fingers_[finger] = id;
    return id;
}

bool SdlEventTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.type = InputEvent::Type::Quit;
            out.push_back(ev);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch also arrives as a made-up mouse; the finger events carry it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.screen = toPixels(float(e.button.x), float(e.button.y));
            out.push_back(ev);
            return false;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            ev.type = InputEvent::Type::PointerMove;
            ev.screen = toPixels(float(e.motion.x), float(e.motion.y));
            out.push_back(ev);
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            ev.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            ev.pointerId = id;
            // Finger positions are fractions of the window from 0 to 1, so they multiply the pixel
            // size directly: 0.5 of 2560 is 1280.
            ev.screen = {e.tfinger.x * float(pixelW_), e.tfinger.y * float(pixelH_)};
            // The number is freed only after the release event has taken it, so PointerUp matches
            // its PointerDown.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            out.push_back(ev);
            return false;
        }
        case SDL_TEXTINPUT:
            if (!textWanted_) return false;
            ev.type = InputEvent::Type::Text;
            ev.text = e.text.text;
            out.push_back(ev);
            return false;
        case SDL_KEYDOWN:
            // Keys are the game's (pause) unless a text field takes them.
            if (!textWanted_) {
                // A held key counts once for the game, while in a text field repeats pass through,
                // so holding Backspace keeps deleting.
                if (e.key.repeat) return false;
                ev.type = InputEvent::Type::Key;
                ev.text = SDL_GetKeyName(e.key.keysym.sym);
                out.push_back(ev);
                return false;
            }
            ev.text = editingKey(e.key.keysym.sym, e.key.keysym.mod);
            // Ordinary characters arrive as SDL_TEXTINPUT; dropping their key presses here keeps
            // them from being typed twice.
            if (ev.text.empty()) return false;
            ev.type = InputEvent::Type::Text;
            out.push_back(ev);
            return false;
        case SDL_APP_WILLENTERBACKGROUND: {
            bool was = paused();
            minimised_ = true;
            pauseChange(was, out);
            return false;
        }
        case SDL_APP_DIDENTERFOREGROUND: {
            bool was = paused();
            minimised_ = false;
            pauseChange(was, out);
            return false;
        }
        case SDL_WINDOWEVENT: {
            bool was = paused();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Returning early skips pauseChange, which is fine because a size change
                    // touches neither pause flag.
                    return true;
                default:
                    break;
            }
            pauseChange(was, out);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace engine
