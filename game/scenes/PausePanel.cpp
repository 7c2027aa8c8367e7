/*
 * Builds the battle's pause panel, hides it, and connects it to a BattlePause on an object of its
 * own. The panel carries a dimmed backdrop, a board, the volume gauges and two buttons, with an
 * OptionCtrl on the panel itself. BattlePause receives pointers to the panel, the stage controller
 * and two separate confirm dialogs. The menu parts are reused with a Screen filled by hand from
 * the battle's scene and music player.
 */
#include "game/scenes/PausePanel.h"

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiRect.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/BattlePause.h"
#include "game/ui/BtnBattlePause.h"
#include "game/ui/Confirm.h"
#include "game/ui/OptionCtrl.h"
#include "game/ui/PauseKeys.h"
#include "game/ui/QuitGame.h"
#include "game/ui/TapBlocker.h"

namespace Com::Quenby::Ostral {

namespace {

using namespace MenuParts;

// In front of the HUD and the result panel; the dialogs in front of the panel.
constexpr float kPauseDepth = kHudDepth - 1.8f;
// The panel's nearest parts are the volume knobs, 0.3 in front of it (0.1 for the gauge area and
// 0.2 for the knob), so a dialog board at 0.6 still covers them.
constexpr float kDialogInFront = -0.6f;

// AddConfirm places its dialog at menu depth; this moves it in front of the pause panel, and its
// children follow.
Confirm& Dialog(Screen& screen, const char* ja, const char* en) {
    Confirm& dialog = AddConfirm(screen, ja, en);
    dialog.gameObject().setLocalPosition({0.0f, 0.0f, kPauseDepth + kDialogInFront});
    return dialog;
}

}  // namespace

void BuildPausePanel(engine::Scene& scene, StageCtrl& ctrl, BgmCtrl& music) {
    // Begin is not used, as it would add another camera, backdrop and music player. `fadePanel`
    // therefore stays null, and a fade button added with this Screen would get no panel to darken.
    Screen screen;
    screen.scene = &scene;
    screen.bgm = &music;

    engine::GameObject& panel = scene.createObject("PausePanel");
    panel.setLocalPosition({0.0f, 0.0f, kPauseDepth});
    panel.addComponent<engine::UiRect>().setSize({48.0f, 24.0f});
    panel.addComponent<TapBlocker>();
    // From back to front: the dim picture at +0.3, the board at +0.1, then captions, gauges and
    // buttons at -0.1, relative to the panel.
    engine::GameObject& dim = Picture(scene, "Dim", &panel, {0.0f, 0.0f, 0.3f}, "UI/Menu/fade");
    dim.setLocalScale({48.0f, 24.0f, 1.0f});
    dim.getComponent<engine::SpriteRenderer>()->setColor({0.0f, 0.0f, 0.0f, 0.45f});
    Picture(scene, "Board", &panel, {0.0f, -0.2f, 0.1f}, "UI/Menu/panel_large");
    Caption(scene, "Title", &panel, {0.0f, 2.55f, kTextInFront}, 0.6f, kInk, "ポーズ", "Paused");

    engine::GameObject& volumes = scene.createObject("Volumes", &panel);
    volumes.setLocalPosition({kVolumeAreaX, 0.0f, kTextInFront});
    // Places the knobs at the stored volumes when the panel first shows.
    AddVolumeGauges(screen, volumes, 1.1f, -0.5f, panel.addComponent<OptionCtrl>());

    using Action = Button::BtnBattlePause::Action;
    // Both buttons share one component type, and `action` alone tells them apart, so it has to be
    // set on each.
    AddButton<Button::BtnBattlePause>(screen, "BtnGiveUp", &panel, {-2.6f, -2.45f, kTextInFront}, "UI/Menu/button_red",
                                      {3.6f, 1.0f}, "あきらめる", "Give up")
        .action = Action::GiveUp;
    AddButton<Button::BtnBattlePause>(screen, "BtnResume", &panel, {2.6f, -2.45f, kTextInFront}, "UI/Menu/button_blue",
                                      {3.6f, 1.0f}, "つづける", "Continue")
        .action = Action::Resume;
    panel.setActive(false);

    // Kept off the panel, so that hiding the panel does not deactivate the component that holds
    // the pointer to it.
    engine::GameObject& pauseObject = scene.createObject(BattlePause::ObjectName);
    auto& pause = pauseObject.addComponent<BattlePause>();
    pause.panel = &panel;
    pause.stageCtrl = &ctrl;
    // Both dialog objects are named "Confirm", so a lookup by name could not tell them apart;
    // BattlePause gets each by pointer.
    pause.giveUpConfirm = &Dialog(screen, "バトルをあきらめますか？\n負けとして記録されます",
                                  "Give up this battle?\nIt counts as a loss.");
    pause.quitConfirm = &Dialog(screen, "ゲームを終了しますか？\nこのバトルは記録されません",
                                "Quit the game?\nThis battle is not recorded.");
    scene.createObject("QuitGame").addComponent<QuitGame>();
    scene.system<PauseKeys>();
}

}  // namespace Com::Quenby::Ostral
