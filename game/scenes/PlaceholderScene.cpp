/*
 * Builds a "coming soon" screen from the shared menu parts, with title and return button chosen by
 * the caller. The template lets the button's component type vary while the layout stays the same.
 */
#include "game/scenes/PlaceholderScene.h"

#include "game/scenes/MenuParts.h"
#include "game/ui/BtnToTopMenu.h"

namespace Com::Quenby::Ostral {

namespace {

// `Back` leads to the top menu: BtnSave with a fade, BtnToTopMenu at once.
template <class Back>
void BuildPlaceholder(engine::Scene& scene, const char* name, const char* ja, const char* en) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Title(scene, ja, en);
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    Caption(scene, "Note", &panel, {0.0f, 1.0f, kTextInFront}, 0.45f, kInk, "この画面は準備中です",
            "This screen is coming soon");
    AddButton<Back>(screen, name, &panel, {0.0f, -2.2f, -1.0f}, "UI/Menu/button_blue", {3.6f, 1.0f},
                               "戻る", "Back");
}

}  // namespace

// The button's type and its object name are separate arguments, so changing one does not change
// the other.
void BuildOnlineMatch(engine::Scene& scene) {
    BuildPlaceholder<Button::BtnToTopMenu>(scene, "BtnToTopMenu", "オンライン対戦", "Online Match");
}

}  // namespace Com::Quenby::Ostral
