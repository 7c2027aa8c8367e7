#include "game/scenes/TopmenuScene.h"

#include "game/scenes/MenuParts.h"
#include "game/ui/BtnAttack.h"
#include "game/ui/BtnFormation.h"
#include "game/ui/BtnOnlineMatch.h"
#include "game/ui/BtnOptions.h"

namespace Com::Quenby::Ostral {

void BuildTopmenu(engine::Scene& scene) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Title(scene, "トップメニュー", "Top Menu");
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    Caption(scene, "Note", &panel, {0.0f, 2.4f, kTextInFront}, 0.36f, kInk, "ステージ選択は準備中です",
            "The stage select is coming soon");
    AddButton<Button::BtnAttack>(screen, "BtnAttack", &panel, {0.0f, 0.9f, -1.0f}, "UI/Menu/button_red", {3.6f, 1.0f},
                                 "バトル", "Battle");
    AddButton<Button::BtnFormation>(screen, "BtnFormation", &panel, {-3.9f, -1.2f, -1.0f}, "UI/Menu/button_blue",
                                    {3.6f, 1.0f}, "編成", "Formation");
    AddButton<Button::BtnOnlineMatch>(screen, "BtnOnlineMatch", &panel, {0.0f, -1.2f, -1.0f}, "UI/Menu/button_green",
                                      {3.6f, 1.0f}, "オンライン対戦", "Online Match");
    AddButton<Button::BtnOptions>(screen, "BtnOptions", &panel, {3.9f, -1.2f, -1.0f}, "UI/Menu/button_gold",
                                  {3.6f, 1.0f}, "オプション", "Options");
}

}  // namespace Com::Quenby::Ostral
