/*
 * Lays out the settings screen and hands the parts that change to one OptionCtrl. The controller
 * is created early because the volume gauges, the language mark, the language names and the
 * version and id labels are stored in its fields as they are built. The language buttons also take
 * the mark from the controller, so it has to be set before their loop. Two further buttons are
 * added when the developer setting asks for them.
 */
#include "game/scenes/OptionsScene.h"

#include "engine/Engine.h"
#include "engine/TextLabel.h"
#include "game/core/Const.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/BtnInit.h"
#include "game/ui/BtnLanguage.h"
#include "game/ui/BtnResetPoint.h"
#include "game/ui/BtnSave.h"
#include "game/ui/OptionCtrl.h"
#include "game/ui/PresentationSettings.h"

namespace Com::Quenby::Ostral {

namespace {

using namespace MenuParts;

// The language marks are at fixed local places (Const::LangageMarkPosition,
// x -6.4): their parent stands so that they sit at the left of the panel.
constexpr engine::Vec3 kLanguageAt{1.1f, 0.25f, kButtonDepth};
constexpr float kLabelSize = 0.36f;

}  // namespace

void BuildOptions(engine::Scene& scene) {
    Screen screen = Begin(scene);
    Title(scene, "オプション", "Options");
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    auto& ctrl = scene.createObject("OptionCtrl").addComponent<OptionCtrl>();

    engine::GameObject& volumes = scene.createObject("Volumes");
    volumes.setLocalPosition({kVolumeAreaX, 0.0f, kButtonDepth});
    // Fills the gauge, knob and mute fields of `ctrl`; the numbers are the heights of the effects
    // and the music gauge.
    AddVolumeGauges(screen, volumes, 1.3f, -0.3f, ctrl);

    engine::GameObject& languages = scene.createObject("Languages");
    languages.setLocalPosition(kLanguageAt);
    const auto& marks = Const::LangageMarkPosition;
    // Placed relative to the first mark: with the mark at local x -6.4 the label is at -5.4, which
    // is world x -4.3 under a parent at 1.1.
    Caption(scene, "Label", &languages, {marks[0].x + 1.0f, marks[0].y + 0.6f, kTextInFront}, kLabelSize, kInk, "言語",
            "Language");
    // One mark serves both languages. It is built at the first language's place, and both buttons
    // below get a pointer to this same object.
    ctrl.select_LANG = &Picture(scene, "SelectLang", &languages, marks[0], "UI/Menu/lang_mark");
    const char* names[] = {"BtnLanguage1", "BtnLanguage2"};
    const char* texts[] = {"日本語", "English"};
    engine::TextLabel* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The touch area covers the mark's place and the language's name.
        engine::GameObject& o = scene.createObject(names[i], &languages);
        // The centre is 1.3 right of the mark and the width 2.6, so the area runs from the mark's
        // x to 2.6 beyond it: for -6.4, from -5.3 to -2.7 in world x.
        o.setLocalPosition({marks[i].x + 1.3f, marks[i].y, 0.0f});
        o.addComponent<engine::UiRect>().setSize({2.6f, 0.9f});
        auto& button = o.addComponent<Button::BtnLanguage>();
        // The index ties the arrays together: 0 is Japanese and 1 English in `names`, `texts`,
        // `marks` and `labels`, so their order must change together.
        button.modeLang = i;
        button.markLang = ctrl.select_LANG;
        // No English variant is passed, so each language's name stays in its own script whichever
        // language is chosen.
        labels[i] = &Caption(scene, "Text", &o, {0.0f, 0.0f, kTextInFront}, 0.4f, kInk, texts[i]);
    }
    ctrl.textJPN = labels[0];
    ctrl.textENG = labels[1];

    ctrl.textVER = &Caption(scene, "Version", &panel, {-3.3f, -2.2f, kTextInFront}, 0.3f, kInk, "");
    ctrl.textID = &Caption(scene, "Id", &panel, {-3.3f, -2.7f, kTextInFront}, 0.3f, kInk, "");
    AddButton<Button::BtnSave>(screen, "BtnSave", &panel, {3.5f, -2.5f, -1.0f}, "UI/Menu/button_blue", {3.6f, 1.0f},
                               "戻る", "Back");
    // In the panel's free right column, above the way back.
    if (Utility::PresentationSettings::DeveloperButtons(scene.engine().settings())) {
        AddButton<Button::BtnInit>(screen, "BtnInit", &panel, {3.85f, 2.0f, -1.0f}, "UI/Menu/button_red", {3.6f, 1.0f},
                                   "初期化", "Reset profile", 0.36f);
        // The amount stands twice, in the caption and in `point` below; change both together.
        AddButton<Button::BtnResetPoint>(screen, "BtnResetPoint", &panel, {3.85f, 0.7f, -1.0f}, "UI/Menu/button_green",
                                         {3.6f, 1.0f}, "召喚石 +10", "Stones +10", 0.36f)
            .point = 10;
    }
}

}  // namespace Com::Quenby::Ostral
