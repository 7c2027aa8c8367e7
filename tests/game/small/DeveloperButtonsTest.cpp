/*
 * Taps the developer buttons on the Options screen and checks the resulting Config values and the
 * screen that follows. The buttons depend on a setting, which the tests turn on before they load
 * Options.
 */
#include <gtest/gtest.h>

#include "game/core/Config.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/PresentationSettings.h"

namespace {

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Utility::PresentationSettings;

class DeveloperButtonsTest : public testsupport::MenuTest {
protected:
    void EnableButtons() {
        PresentationSettings::DeclareSettings(engine_.settings());
        engine_.settings().set(PresentationSettings::DeveloperButtonsSetting, "1", engine::Settings::Source::Flag);
    }
};

#ifdef NDEBUG
// Looks twice, first with the setting undeclared and then declared but left at its default;
// neither may bring the buttons up.
TEST_F(DeveloperButtonsTest, APlayersBuildHasNoneByDefault) {
    Load("Options");
    EXPECT_EQ(engine_.scene()->findByName("BtnInit"), nullptr);
    EXPECT_EQ(engine_.scene()->findByName("BtnResetPoint"), nullptr);
    PresentationSettings::DeclareSettings(engine_.settings());
    Load("Options");
    EXPECT_EQ(engine_.scene()->findByName("BtnInit"), nullptr);
}
#endif

// An erased profile starts as the first start did: a new terminal id, the
// terms of service, six stones.
TEST_F(DeveloperButtonsTest, ResetLeadsToAFirstStart) {
    EnableButtons();
    Load("Start");
    TapAndFade("BtnTopmenu");
    TapAndFade("BtnAgree");
    ASSERT_EQ(SceneName(), "Topmenu");
    const std::string firstId = Config::GetTreminalId();
    ASSERT_FALSE(firstId.empty());
    // Two stones and language 1 differ from the first-start values 6 and 0, so the checks after
    // the reset cannot pass by accident.
    Config::SetNumOfSummonStone(2);
    Config::SetLanguage(1);

    Load("Options");
    Tap("BtnInit");
    Frames(1);
    ASSERT_EQ(SceneName(), "Start");
    EXPECT_FALSE(Config::GetTermsOfServiceAgree());
    EXPECT_EQ(Config::GetLanguage(), 0);
    const std::string secondId = Config::GetTreminalId();
    EXPECT_FALSE(secondId.empty());
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
    // With the agreement erased, the button leads to the terms again and not straight on to the
    // top menu.
    TapAndFade("BtnTopmenu");
    EXPECT_EQ(SceneName(), "Terms");
}

TEST_F(DeveloperButtonsTest, TheStoneButtonAddsItsPointPastTheLimit) {
    EnableButtons();
    Config::SetNumOfSummonStone(6);
    Load("Options");
    // Each tap adds 10, from 6 to 16 to 26, and nothing caps the sum.
    Tap("BtnResetPoint");
    EXPECT_EQ(Config::GetNumOfSummonStone(), 16);
    Tap("BtnResetPoint");
    EXPECT_EQ(Config::GetNumOfSummonStone(), 26);
    EXPECT_EQ(SceneName(), "Options");
}

}  // namespace
