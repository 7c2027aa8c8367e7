#include "game/scenes/OptionsScene.h"

#include "game/scenes/MenuParts.h"
#include "game/ui/BtnSave.h"

namespace Com::Quenby::Ostral {

void BuildOptions(engine::Scene& scene) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Title(scene, "オプション", "Options");
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    AddButton<Button::BtnSave>(screen, "BtnSave", &panel, {0.0f, -2.6f, -1.0f}, "UI/Menu/button_blue", {3.6f, 1.0f},
                               "戻る", "Back");
}

}  // namespace Com::Quenby::Ostral
