/*
 * Builds the start screen from a logo, one button and an object that carries the StartScene
 * component; Begin comes first because the button is added through the Screen it returns.
 */
#include "game/scenes/TitleScene.h"

#include "game/scenes/MenuParts.h"
#include "game/ui/BtnTopmenu.h"
#include "game/ui/StartScene.h"

namespace Com::Quenby::Ostral {

void BuildStart(engine::Scene& scene) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Picture(scene, "Logo", nullptr, {0.0f, 2.2f, kPanelDepth}, "UI/Menu/title_logo");
    AddButton<Button::BtnTopmenu>(screen, "BtnTopmenu", nullptr, {0.0f, -3.3f, kButtonDepth}, "UI/Menu/start_button",
                                  {4.4f, 1.2f}, "はじめる", "Start", 0.5f);
    scene.createObject("StartScene").addComponent<StartScene>();
}

}  // namespace Com::Quenby::Ostral
