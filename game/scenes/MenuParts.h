#pragma once

#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiRect.h"
#include "game/ui/FadeOutButton.h"

namespace engine {
class TextLabel;
}

namespace Com::Quenby::Ostral {

class BgmCtrl;
class Confirm;
class OptionCtrl;

// The pieces every menu screen is built of: the camera, the two audio
// players, the fade panels, pictures, captions in both languages and
// buttons. Depths: the backdrop is farthest (kBackDepth), the fade panels
// nearest; a caption sits just in front of what it is written on.
namespace MenuParts {

constexpr float kBackDepth = 10.0f;
constexpr float kPanelDepth = 5.0f;
constexpr float kButtonDepth = 3.0f;
constexpr float kDialogDepth = 1.0f;
constexpr float kFadeDepth = -5.0f;
constexpr float kTextInFront = -0.1f;

// The warm brown of text on the cream panels and the gold buttons, and the
// white of text on the blue, red and green buttons.
constexpr engine::Color kInk{0.42f, 0.29f, 0.17f, 1.0f};
constexpr engine::Color kOnButton{1.0f, 1.0f, 1.0f, 1.0f};

// What the buttons of a screen share.
struct Screen {
    engine::Scene* scene = nullptr;
    engine::GameObject* fadePanel = nullptr;  // the fade-out buttons' panel
    BgmCtrl* bgm = nullptr;
};

// Camera, the backdrop of the three places, music (the menu loop), effects
// ("SceneCtrl": 0 a click as the screen starts, 1 confirm, 2 cancel) and
// the fade panels.
Screen Begin(engine::Scene& scene);

engine::GameObject& Picture(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec3 at,
                            const char* sprite);
// A caption: `ja` and `en` by the language (LocalizedLabel), or `ja`
// alone when `en` is null.
engine::TextLabel& Caption(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec3 at,
                           float size, engine::Color color, const char* ja, const char* en = nullptr);
// The screen's title on its banner at the top.
void Title(engine::Scene& scene, const char* ja, const char* en);

// The confirm dialog, closed: a message, OK (BtnOk) and cancel (BtnCancel)
// on "Buttons", over a dimmed screen that takes the taps while it is open.
Confirm& AddConfirm(Screen& screen, const char* ja, const char* en);

// The two volume gauges (BtnVolumeGauge): sound effects at `effectsY`,
// playing a sample at the new volume, and music at `musicY`, each with its
// caption, knob and mute mark, on `area`; `knobs` places the knobs at the
// stored volumes when it starts. The volume is read from where a tap falls
// along a gauge spanning world x -2.1 to 2.1, and the knob of a tap at
// world x stands at local x x + 0.4: `area` stands at kVolumeAreaX, 0.4 left
// of the world origin, unscaled.
constexpr float kVolumeAreaX = -0.4f;
void AddVolumeGauges(Screen& screen, engine::GameObject& area, float effectsY, float musicY, OptionCtrl& knobs);

// The colour of a caption on a button picture.
engine::Color CaptionColor(const char* sprite);

// A button object named `name`: its picture, a touch rectangle of `size`
// and the button component B, a caption on it when `ja` is given. A fade
// button darkens the screen's fade panel.
template <class B>
B& AddButton(Screen& screen, const char* name, engine::GameObject* parent, engine::Vec3 at, const char* sprite,
             engine::Vec2 size, const char* ja = nullptr, const char* en = nullptr, float textSize = 0.42f) {
    engine::GameObject& o = Picture(*screen.scene, name, parent, at, sprite);
    o.addComponent<engine::UiRect>().setSize(size);
    B& button = o.addComponent<B>();
    if constexpr (std::is_base_of_v<Button::FadeOutButton, B>) button.panel = screen.fadePanel;
    if (ja) Caption(*screen.scene, "Text", &o, {0.0f, 0.0f, kTextInFront}, textSize, CaptionColor(sprite), ja, en);
    return button;
}

}  // namespace MenuParts

}  // namespace Com::Quenby::Ostral
