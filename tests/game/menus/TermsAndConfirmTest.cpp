/*
 * Covers the terms screen and the confirmation dialog. The terms tests tap its buttons and look at
 * what reaches the platform backend and the preferences. The dialog tests run on a small screen
 * registered by the fixture's constructor: openConfirm stores the name of an object, and OK looks
 * that object up and calls its IConfirm. Load("Dialog") must come before Dialog() and TheAsker(),
 * which dereference what they find in the current scene.
 */
#include <string>

#include "engine/PlatformBackend.h"
#include "game/menus/MenuFixture.h"
#include "game/network/ServiceSettings.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/BtnToTopMenu.h"
#include "game/ui/Confirm.h"
#include "game/unit/IConfirm.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Confirm;
namespace MenuParts = Com::Quenby::Ostral::MenuParts;

namespace {

// Something that asks for a confirmation and counts the answers.
class Asker final : public engine::Component, public Com::Quenby::Ostral::Interface::IConfirm {
public:
    void DoConfirmOk() override { ++oks; }
    int oks = 0;
};

class TermsAndConfirmTest : public testsupport::MenuTest {
protected:
    TermsAndConfirmTest() {
        // A screen of menu parts with the dialog, an asker and a button behind the dialog.
        engine_.scenes().registerScene("Dialog", [](engine::Scene& scene) {
            // The lifecycle stays suspended until the button, the asker and the dialog have all
            // been added.
            scene.suspendLifecycle();
            MenuParts::Screen screen = MenuParts::Begin(scene);
            MenuParts::AddButton<Com::Quenby::Ostral::Button::BtnToTopMenu>(screen, "BtnToTopMenu", nullptr,
                                                                            {0.0f, 0.0f, MenuParts::kButtonDepth},
                                                                            "UI/Menu/button_blue", {3.6f, 1.0f});
            scene.createObject("Asker").addComponent<Asker>();
            MenuParts::AddConfirm(screen, "よろしいですか？", "Are you sure?");
            scene.resumeLifecycle();
        });
    }
    // FindAny, because the dialog object is inactive while closed.
    Confirm& Dialog() { return *FindAny("Confirm").getComponent<Confirm>(); }
    Asker& TheAsker() { return *Find("Asker").getComponent<Asker>(); }
};

TEST_F(TermsAndConfirmTest, DecliningQuitsAtOnceAndStoresNoAcceptance) {
    Load("Terms");
    Tap("BtnNoAgree");
    EXPECT_TRUE(engine_.quitRequested());
    EXPECT_EQ(SceneName(), "Terms");
    // Looks for the key itself: a stored "false" would read the same through Config, but here
    // nothing may be written.
    EXPECT_FALSE(engine_.preferences().hasKey("termsofserviceagree"));
    // So the next start asks again.
    Load("Start");
    TapAndFade("BtnTopmenu");
    EXPECT_EQ(SceneName(), "Terms");
}

TEST_F(TermsAndConfirmTest, ThePrivacyButtonOpensTheSettingsAddress) {
    // A cast to a reference throws std::bad_cast on another backend, so the test can't go on with
    // a wrong one.
    auto& backend = dynamic_cast<engine::HeadlessBackend&>(engine_.backend());
    Load("Terms");
    Tap("BtnPrivacy");
    using Com::Quenby::Ostral::Network::ServiceSettings;
    // The tap above ran with no address set and opens the default. The next one must open the new
    // address without a reload, so it is read at each tap.
    Com::Quenby::Ostral::Network::ServiceSettings::DeclareSettings(engine_.settings());
    engine_.settings().setFlag(ServiceSettings::PrivacyUrlSetting, "https://example.org/privacy");
    Tap("BtnPrivacy");
    ASSERT_EQ(backend.openedUrls().size(), 2u);
    EXPECT_EQ(backend.openedUrls()[0], "http://127.0.0.1:8080/privacy_policy.html");
    EXPECT_EQ(backend.openedUrls()[1], "https://example.org/privacy");
    EXPECT_EQ(SceneName(), "Terms");
}

TEST_F(TermsAndConfirmTest, OkCallsTheAskerOnceAndCancelCallsNobody) {
    Load("Dialog");
    EXPECT_FALSE(FindAny("Confirm").activeSelf());
    EXPECT_EQ(Dialog().ConfirmName(), "");
    Dialog().openConfirm("Asker");
    EXPECT_TRUE(FindAny("Confirm").activeSelf());
    // Drops the sounds made so far, so that the count below holds the OK tap alone.
    Audio().clear();
    Tap("BtnOk");
    EXPECT_EQ(TheAsker().oks, 1);
    EXPECT_FALSE(FindAny("Confirm").activeSelf());
    EXPECT_EQ(Dialog().ConfirmName(), "");
    EXPECT_EQ(Played("se_click"), 1);

    Dialog().openConfirm("Nobody");
    Dialog().openConfirm("Asker");  // opened again: the name is replaced
    EXPECT_EQ(Dialog().ConfirmName(), "Asker");
    Tap("BtnCancel");
    EXPECT_EQ(TheAsker().oks, 1);
    EXPECT_FALSE(FindAny("Confirm").activeSelf());
    EXPECT_EQ(Played("se_cancel"), 1);
}

TEST_F(TermsAndConfirmTest, OkForACallerThatIsNotThereClosesTheDialog) {
    Load("Dialog");
    for (const char* caller : {"Nobody", "SceneCtrl"}) {  // missing, and there without an IConfirm
        SCOPED_TRACE(caller);
        Dialog().openConfirm(caller);
        Tap("BtnOk");
        EXPECT_FALSE(FindAny("Confirm").activeSelf());
        EXPECT_EQ(Dialog().ConfirmName(), "");
    }
    // The asker is on this screen too, but must not be called in place of the named object.
    EXPECT_EQ(TheAsker().oks, 0);
}

TEST_F(TermsAndConfirmTest, WhileOpenTheDialogTakesTheTapsMeantForTheScreenBehind) {
    Load("Dialog");
    Dialog().openConfirm("Asker");
    Tap("BtnToTopMenu");  // under the dialog
    EXPECT_EQ(SceneName(), "Dialog");
    EXPECT_TRUE(FindAny("Confirm").activeSelf());
    // The same tap goes through once the dialog is closed, which shows that the dialog alone held
    // it back.
    Dialog().closeConfirm();
    Tap("BtnToTopMenu");
    Frames(1);
    EXPECT_EQ(SceneName(), "Topmenu");
}

}  // namespace
