/*
 * Lays out the terms screen: a title, a panel with the text in two languages, and three buttons.
 * The text and the buttons are children of the panel, so their positions are relative to it and
 * moving the panel moves them along.
 */
#include "game/scenes/TermsScene.h"

#include "engine/TextLabel.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/BtnAgree.h"
#include "game/ui/BtnNoAgree.h"
#include "game/ui/BtnPrivacy.h"

namespace Com::Quenby::Ostral {

namespace {

// Lines broken by hand: the text renderer breaks lines only at spaces.
constexpr const char* kTermsJa =
    "ゲームを始める前に、次の利用規約をお読みください。\n"
    "・このゲームは、この端末用に作った識別番号を使って\n"
    "　サーバーと通信し、戦績の記録とお知らせの配信を行います。\n"
    "・不正な利用が確かめられた端末は、利用を停止することが\n"
    "　あります。\n"
    "・個人情報の扱いは、プライバシーポリシーをご覧ください。\n"
    "同意いただける場合は「同意する」を押してください。";
// The literals join into one string with breaks only at \n, so the long device line is left for
// setMaxWidth to wrap at its spaces.
constexpr const char* kTermsEn =
    "Please read these terms before you play.\n"
    "- The game talks to its server with an identifier made for this device, to record your results and "
    "bring you notices.\n"
    "- A device found misusing the game may be suspended.\n"
    "- How personal data is handled is set out in the privacy policy.\n"
    "Tap \"Agree\" if you accept them.";

}  // namespace

void BuildTerms(engine::Scene& scene) {
    using namespace MenuParts;
    Screen screen = Begin(scene);
    Title(scene, "利用規約", "Terms of Service");
    engine::GameObject& panel = Picture(scene, "Panel", nullptr, {0.0f, -0.3f, kPanelDepth}, "UI/Menu/panel_large");
    auto& terms = Caption(scene, "Terms", &panel, {-5.2f, 1.0f, kTextInFront}, 0.34f, kInk, kTermsJa, kTermsEn);
    // Starting at x -5.2, a width of 10.4 ends at 5.2, which keeps the block centred on the panel.
    terms.setMaxWidth(10.4f);
    terms.setAlignment(engine::TextLabel::Alignment::Left);
    AddButton<Button::BtnPrivacy>(screen, "BtnPrivacy", &panel, {0.0f, -1.45f, -1.0f}, "UI/Menu/button_gold",
                                  {3.6f, 1.0f}, "プライバシーポリシー", "Privacy Policy", 0.32f);
    // Centres at -2.2 and 2.2 with a width of 3.6 leave 0.8 between the two buttons.
    AddButton<Button::BtnNoAgree>(screen, "BtnNoAgree", &panel, {-2.2f, -2.75f, -1.0f}, "UI/Menu/button_red",
                                  {3.6f, 1.0f}, "同意しない", "Decline");
    AddButton<Button::BtnAgree>(screen, "BtnAgree", &panel, {2.2f, -2.75f, -1.0f}, "UI/Menu/button_blue", {3.6f, 1.0f},
                                "同意する", "Agree");
}

}  // namespace Com::Quenby::Ostral
