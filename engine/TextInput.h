#pragma once

namespace engine {

class Engine;

// Engine-wide text entry state the platform backend reads: while active it
// should deliver typed text as InputEvent::Type::Text (and show a keyboard
// where there is one). Fields switch it on and off as they gain and lose
// focus.
class TextInput {
public:
    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }

    // The engine's instance, made on first use.
    static TextInput& of(Engine& engine);

private:
    bool active_ = false;
};

}  // namespace engine
