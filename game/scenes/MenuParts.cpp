/*
 * Assembles the shared parts of the menu screens as game objects and links their components by
 * plain pointers. A Screen has to be filled first, by Begin or by the caller, because AddConfirm,
 * AddVolumeGauges and AddButton read the scene, music player or fade panel out of it. FadePanel,
 * Title, AddConfirm and AddVolumeGauges place their sprites through Picture, and text goes on top
 * through Caption. Positions are local to the parent, so depths add up along the tree, and a
 * smaller z is nearer the viewer.
 */
#include "game/scenes/MenuParts.h"

#include <string_view>

#include "engine/AudioSource.h"
#include "engine/TextLabel.h"
#include "game/scenes/MainCamera.h"
#include "game/ui/BgmCtrl.h"
#include "game/ui/BtnCancel.h"
#include "game/ui/BtnOk.h"
#include "game/ui/BtnVolumeGauge.h"
#include "game/ui/Confirm.h"
#include "game/ui/CoverView.h"
#include "game/ui/FadeIn.h"
#include "game/ui/LocalizedLabel.h"
#include "game/ui/OptionCtrl.h"
#include "game/ui/SceneCtrl.h"
#include "game/ui/ScreenAnchor.h"

namespace Com::Quenby::Ostral::MenuParts {

namespace {

// A full-screen panel of the plain white square, tinted by its fade; wide
// enough for any window shape.
engine::GameObject& FadePanel(engine::Scene& scene, const char* name) {
    engine::GameObject& panel = Picture(scene, name, nullptr, {0.0f, 0.0f, kFadeDepth}, "UI/Menu/fade");
    panel.setLocalScale({48.0f, 24.0f, 1.0f});
    return panel;
}

}  // namespace

Screen Begin(engine::Scene& scene) {
    Screen screen;
    screen.scene = &scene;
    AddMainCamera(scene);
    Picture(scene, "Backdrop", nullptr, {0.0f, 0.0f, kBackDepth}, "UI/Menu/title_far")
        .addComponent<Utility::CoverView>();

    screen.bgm = &scene.createObject("BgmCtrl").addComponent<BgmCtrl>();
    screen.bgm->audioClips = {{"bgm_menu"}};
    scene.createObject("SceneCtrl").addComponent<SceneCtrl>().audioClip = {{"se_click"}, {"se_click"}, {"se_cancel"}};

    // This panel is left active and handed to FadeIn, while fading out uses a second object, so
    // hiding that one below does not touch the fade that opens the screen.
    engine::GameObject& fadeIn = FadePanel(scene, "FadeInPanel");
    scene.createObject("FadeIn").addComponent<FadeIn>().panel = &fadeIn;
    // Hidden until a fade button is tapped.
    screen.fadePanel = &FadePanel(scene, "FadeOutPanel");
    screen.fadePanel->setActive(false);
    return screen;
}

// With a null `parent`, `at` places a root object; otherwise it is an offset from the parent, as
// for the children of a panel.
engine::GameObject& Picture(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec3 at,
                            const char* sprite) {
    engine::GameObject& o = scene.createObject(name, parent);
    o.setLocalPosition(at);
    o.addComponent<engine::SpriteRenderer>().setSprite(sprite);
    return o;
}

// The test on `en` is for null alone: a text of any content attaches a LocalizedLabel, which
// callers can then fetch from the label's object. Without `en` the label keeps whatever text is
// set on it directly.
engine::TextLabel& Caption(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec3 at,
                           float size, engine::Color color, const char* ja, const char* en) {
    engine::GameObject& o = scene.createObject(name, parent);
    o.setLocalPosition(at);
    auto& label = o.addComponent<engine::TextLabel>();
    label.setFontSize(size);
    label.setColor(color);
    label.setText(ja);
    if (en) o.addComponent<LocalizedLabel>().texts = {ja, en};
    return label;
}

void Title(engine::Scene& scene, const char* ja, const char* en) {
    engine::GameObject& plate = Picture(scene, "Title", nullptr, {0.0f, 4.2f, kButtonDepth}, "UI/Menu/caption_plate");
    Utility::ScreenAnchor::Add(plate, {0.0f, 1.0f});
    Caption(scene, "Text", &plate, {0.0f, 0.04f, kTextInFront}, 0.5f, kInk, ja, en);
}

// The depths stack up from the dialog's own z: the dim picture lies 0.5 behind the board, the
// message 0.1 in front, the buttons 0.2 in front and their captions 0.3. At kDialogDepth 1.0 that
// gives 1.5, 0.9, 0.8 and 0.7. Because these are offsets, moving the dialog object moves the whole
// stack and keeps its order.
Confirm& AddConfirm(Screen& screen, const char* ja, const char* en) {
    engine::Scene& scene = *screen.scene;
    engine::GameObject& dialog = Picture(scene, "Confirm", nullptr, {0.0f, 0.0f, kDialogDepth}, "UI/Menu/panel_dialog");
    dialog.addComponent<engine::UiRect>().setSize({48.0f, 24.0f});
    auto& confirm = dialog.addComponent<Confirm>();
    engine::GameObject& dim = Picture(scene, "Dim", &dialog, {0.0f, 0.0f, 0.5f}, "UI/Menu/fade");
    dim.setLocalScale({48.0f, 24.0f, 1.0f});
    dim.getComponent<engine::SpriteRenderer>()->setColor({0.0f, 0.0f, 0.0f, 0.45f});
    Caption(scene, "Message", &dialog, {0.0f, 0.8f, kTextInFront}, 0.42f, kInk, ja, en).setMaxWidth(7.0f);
    engine::GameObject& buttons = scene.createObject("Buttons", &dialog);
    buttons.setLocalPosition({0.0f, -1.2f, -0.2f});
    AddButton<Button::BtnOk>(screen, "BtnOk", &buttons, {1.9f, 0.0f, 0.0f}, "UI/Menu/button_blue", {3.6f, 1.0f}, "OK");
    AddButton<Button::BtnCancel>(screen, "BtnCancel", &buttons, {-1.9f, 0.0f, 0.0f}, "UI/Menu/button_red", {3.6f, 1.0f},
                                 "キャンセル", "Cancel");
    return confirm;
}

void AddVolumeGauges(Screen& screen, engine::GameObject& area, float effectsY, float musicY, OptionCtrl& knobs) {
    // This is 0.4, which cancels the area's own -0.4, so bar and knob start centred on world x 0.
    // The mute mark stands at local 0.4 - 2.55 = -2.15, world -2.55, left of the gauge's end at
    // -2.1.
    constexpr float kGaugeX = -kVolumeAreaX;
    engine::Scene& scene = *screen.scene;
    struct Gauge {
        const char* name;
        float y;
        int mode;
        const char* ja;
        const char* en;
        engine::GameObject** bar;
        engine::GameObject** knob;
        engine::GameObject** mute;
    };
    // The last three entries are addresses of fields in `knobs`. The loop writes the new objects
    // through them, so one body serves both gauges and OptionCtrl ends up with its bar, knob and
    // mute mark for each.
    const Gauge gauges[] = {
        {"BtnVolumeGauge1", effectsY, Button::BtnVolumeGauge::kEffects, "効果音", "Sound effects",
         &knobs.volumeGauge_SE, &knobs.volume_SE, &knobs.volume_SE_ZERO},
        {"BtnVolumeGauge2", musicY, Button::BtnVolumeGauge::kMusic, "BGM", "Music", &knobs.volumeGauge_BGM,
         &knobs.volume_BGM, &knobs.volume_BGM_ZERO},
    };
    for (const Gauge& g : gauges) {
        Caption(scene, "Label", &area, {kGaugeX, g.y + 0.6f, kTextInFront}, 0.36f, kInk, g.ja, g.en);
        auto& button = AddButton<Button::BtnVolumeGauge>(screen, g.name, &area, {kGaugeX, g.y, 0.0f},
                                                         "UI/Menu/gauge_bar", {5.6f, 0.9f});
        button.modeVolume = g.mode;
        button.markIndex = &Picture(scene, "Knob", &area, {kGaugeX, g.y, -0.2f}, "UI/Menu/gauge_knob");
        button.markNone = &Picture(scene, "Mute", &area, {kGaugeX - 2.55f, g.y, -0.2f}, "UI/Menu/mute_mark");
        button.bgmCtrl = screen.bgm;
        // The effects gauge gets an audio source of its own for the sample; the music gauge is
        // given none.
        if (g.mode == Button::BtnVolumeGauge::kEffects)
            button.gameObject().addComponent<engine::AudioSource>().setClip({"se_click"});
        *g.bar = &button.gameObject();
        *g.knob = button.markIndex;
        *g.mute = button.markNone;
    }
}

// Compares the text of the path, not the pointer, so `sprite` must not be null. A path not named
// here gets the white caption; a new pale button picture has to be added to the test to get brown
// text.
engine::Color CaptionColor(const char* sprite) {
    const std::string_view s(sprite);
    return s == "UI/Menu/button_gold" || s == "UI/Menu/start_button" ? kInk : kOnButton;
}

}  // namespace Com::Quenby::Ostral::MenuParts
