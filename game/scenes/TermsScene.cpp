#include "game/scenes/TermsScene.h"

#include "game/scenes/MenuParts.h"
#include "game/ui/BtnAgree.h"

namespace Com::Quenby::Ostral {

void BuildTerms(engine::Scene& scene) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Title(scene, "利用規約", "Terms of Service");
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    AddButton<Button::BtnAgree>(screen, "BtnAgree", &panel, {2.2f, -2.6f, -1.0f}, "UI/Menu/button_blue", {3.6f, 1.0f},
                                "同意する", "Agree");
}

}  // namespace Com::Quenby::Ostral
