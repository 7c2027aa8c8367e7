#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/InputEvent.h"

union SDL_Event;

namespace engine {

// Turns SDL events into engine input events: mouse and touch as pointers in
// output pixels (the mouse is pointer 0, fingers 1, 2, ... in order of
// touching), typed text while text is wanted, with the editing keys as the
// control characters TextField reads (Backspace "\b", Enter "\n", Delete,
// the arrows, Home, End) and Ctrl+V or Shift+Insert as the clipboard's first
// line, minimise or focus loss as one Pause and coming back as one Resume,
// size changes as Resize, closing as Quit.
class SdlEventTranslator {
public:
    // Window size in SDL's coordinates and the drawable size in pixels;
    // they differ on high-density screens.
    void setSizes(int windowW, int windowH, int pixelW, int pixelH);
    void setTextWanted(bool on) { textWanted_ = on; }
    bool paused() const { return minimised_ || !focused_; }

    // Appends what `e` means; returns true when the drawable size may have changed.
    bool translate(const SDL_Event& e, std::vector<InputEvent>& out);

    // The text a key press types into a field: its control character, the
    // pasted line, or nothing for keys that do not edit.
    static std::string editingKey(int key, int modifiers);

private:
    Vec2 toPixels(float x, float y) const { return {x * scaleX_, y * scaleY_}; }
    void pauseChange(bool wasPaused, std::vector<InputEvent>& out);
    int fingerPointer(std::int64_t finger, bool pressing);

    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int pixelW_ = 1280, pixelH_ = 720;
    bool textWanted_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace engine
