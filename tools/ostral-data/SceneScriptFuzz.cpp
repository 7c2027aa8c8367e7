// libFuzzer target for the script parser: any bytes must give a script or a
// std::runtime_error naming the line, never a crash, a hang or a leak. A
// script that parses is then played, its first two sections each on a
// small screen (a camera, a button "One" and a text field "Field") for a
// second of frames and then once at a time past all its actions, so every
// action a list may ask for runs within bounded time and memory. Later
// sections are not played: in a run each section plays on a screen of its
// own, so the bound is per section, not on their sum.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PointerHandler.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/UiRect.h"
#include "game/scenes/SceneScript.h"

using Com::Quenby::Ostral::BattleScript;
using Com::Quenby::Ostral::SceneScript;

namespace {

// A button that takes taps and drags.
class Button : public engine::Component, public engine::PointerHandler {
public:
    void onPointerTap(const engine::PointerEvent&) override {}
};

void Build(engine::Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainTag);
    cam.setLocalPosition({0.0f, 0.0f, -10.0f});
    cam.addComponent<engine::Camera>();
    auto& one = s.createObject("One");
    one.addComponent<engine::UiRect>().setSize({2.0f, 1.0f});
    one.addComponent<Button>();
    auto& field = s.createObject("Field");
    field.setLocalPosition({0.0f, -3.0f, 0.0f});
    field.addComponent<engine::UiRect>().setSize({4.0f, 1.0f});
    field.addComponent<engine::TextField>();
}

// Plays one list on a fresh screen: a second of frames, then whatever is
// left in one step, then a few frames to take its input.
void Play(BattleScript actions) {
    engine::EngineOptions options;
    options.logToStderr = false;
    engine::Engine engine(std::move(options));
    engine.scenes().registerScene("Fuzz", Build);
    engine.scenes().loadNow("Fuzz");
    const double frame = 1.0 / 30.0;
    for (int i = 0; i < 30 && !engine.quitRequested(); ++i) {
        actions.Step(*engine.scene(), i * frame);
        engine.runFrame();
    }
    actions.Step(*engine.scene(), 1e300);
    for (int i = 0; i < 10; ++i) engine.runFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    SceneScript script;
    try {
        script = SceneScript::Parse(in, "fuzz.script");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto& sections = script.sections();
    for (std::size_t i = 0; i < sections.size() && i < 2; ++i) Play(sections[i].actions);
    script.SectionFor("Fuzz", 1);
    script.Battle();
    return 0;
}
