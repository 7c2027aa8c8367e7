/*
 * Builds a notice screen from the shared menu parts and connects a status line to LobbyCtrl. The
 * controller is created first, then the caption, whose LocalizedLabel is stored in the controller
 * so that it has a label to write to.
 */
#include "game/scenes/OnlineMatchScene.h"

#include "engine/TextLabel.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/AdBanner.h"
#include "game/ui/BtnToTopMenu.h"
#include "game/ui/LobbyCtrl.h"
#include "game/ui/LocalizedLabel.h"

namespace Com::Quenby::Ostral {

void BuildOnlineMatch(engine::Scene& scene) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Title(scene, "オンライン対戦", "Online Match");
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    Caption(scene, "Note", &panel, {0.0f, 1.2f, kTextInFront}, 0.45f, kInk, "オンライン対戦はまだ遊べません",
            "Online matches are not available yet");
    auto& lobby = scene.createObject("LobbyCtrl").addComponent<Network::LobbyCtrl>();
    // Passing an `en` argument is what makes Caption attach a LocalizedLabel. If it were left out,
    // the lookup on the next line would find no such component on the label's object.
    engine::TextLabel& status = Caption(scene, "Status", &panel, {0.0f, 0.0f, kTextInFront}, 0.38f, kInk, "", "");
    lobby.textStatus = status.gameObject().getComponent<LocalizedLabel>();
    AddButton<Button::BtnToTopMenu>(screen, "BtnToTopMenu", &panel, {0.0f, -2.2f, -1.0f}, "UI/Menu/button_blue",
                                    {3.6f, 1.0f}, "戻る", "Back");
    scene.createObject("AdBanner").addComponent<Utility::AdBanner>();
}

}  // namespace Com::Quenby::Ostral
