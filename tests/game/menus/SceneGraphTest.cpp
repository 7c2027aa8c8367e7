#include <string>

#include "engine/AudioSource.h"
#include "engine/SpriteRenderer.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/SceneCtrl.h"

using Com::Quenby::Ostral::Config;

namespace {

class SceneGraphTest : public testsupport::MenuTest {};

TEST_F(SceneGraphTest, TheGameStartsAtTheTitle) {
    EXPECT_EQ(engine_.scenes().names().front(), "Start");
    for (const char* scene : {"Start", "Terms", "Topmenu", "Formation", "BattleStage", "Options", "OnlineMatch"})
        EXPECT_TRUE(engine_.scenes().has(scene)) << scene;
}

// Every button that leads on, tapped on its screen: where it leads.
TEST_F(SceneGraphTest, EachButtonLeadsWhereItsActionSays) {
    struct Case {
        const char* scene;
        const char* button;
        bool agreed;  // the terms accepted before
        const char* to;
    };
    const Case cases[] = {
        {"Start", "BtnTopmenu", false, "Terms"},
        {"Start", "BtnTopmenu", true, "Topmenu"},
        {"Terms", "BtnAgree", false, "Topmenu"},
        {"Topmenu", "BtnAttack", true, "BattleStage"},
        {"Topmenu", "BtnFormation", true, "Formation"},
        {"Topmenu", "BtnOptions", true, "Options"},
        {"Topmenu", "BtnOnlineMatch", true, "OnlineMatch"},
        {"Options", "BtnSave", true, "Topmenu"},
        {"Formation", "BtnSave", true, "Topmenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        Config::SetTermsOfServiceAgree(c.agreed);
        Load(c.scene);
        TapAndFade(c.button);
        EXPECT_EQ(SceneName(), c.to);
    }
    // Accepting stored the flag; the plain back button needs no fade.
    EXPECT_TRUE(Config::GetTermsOfServiceAgree());
    Load("OnlineMatch");
    Tap("BtnToTopMenu");
    EXPECT_EQ(SceneName(), "Topmenu");
}

TEST_F(SceneGraphTest, AFirstStartGoesThroughTheTermsAndLaterOnesStraightToTheTopMenu) {
    Load("Start");
    EXPECT_FALSE(Config::GetTermsOfServiceAgree());
    TapAndFade("BtnTopmenu");
    ASSERT_EQ(SceneName(), "Terms");
    TapAndFade("BtnAgree");
    ASSERT_EQ(SceneName(), "Topmenu");
    // The next start of the game, on the same profile.
    Load("Start");
    TapAndFade("BtnTopmenu");
    EXPECT_EQ(SceneName(), "Topmenu");
}

TEST_F(SceneGraphTest, TheTitleMakesTheTerminalIdOnceAsItStarts) {
    EXPECT_EQ(Config::GetTreminalId(), "");
    Load("Start");
    const std::string id = Config::GetTreminalId();
    EXPECT_EQ(id.size(), 18u);
    Load("Start");
    EXPECT_EQ(Config::GetTreminalId(), id);
}

TEST_F(SceneGraphTest, ABattleThroughTheAttackButtonCostsNoStone) {
    Config::SetNumOfSummonStone(4);
    Load("Topmenu");
    TapAndFade("BtnAttack");
    ASSERT_EQ(SceneName(), "BattleStage");
    EXPECT_EQ(Config::GetNumOfSummonStone(), 4);
}

// Ten steps of 0.1 in 32-bit float: the action runs in the tenth frame
// after the tap, and the fade-in is gone in its tenth frame.
TEST_F(SceneGraphTest, FadesCountTenFrames) {
    Load("Topmenu");
    Frames(20);
    auto& panel = FindAny("FadeOutPanel");
    EXPECT_FALSE(panel.activeSelf());
    Tap("BtnOptions");  // frame 1 after the tap
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(panel.getComponent<engine::SpriteRenderer>()->color().a, 0.1f);
    Frames(8);
    EXPECT_EQ(SceneName(), "Topmenu");
    EXPECT_FLOAT_EQ(panel.getComponent<engine::SpriteRenderer>()->color().a, 0.9f);
    Frames(1);
    ASSERT_EQ(SceneName(), "Options");

    // The new screen starts dark and clears over its first ten frames.
    engine_.scenes().loadNow("Formation");
    Frames(1);
    auto& fadeIn = FindAny("FadeInPanel");
    EXPECT_TRUE(fadeIn.activeSelf());
    EXPECT_NEAR(fadeIn.getComponent<engine::SpriteRenderer>()->color().a, 0.9f, 1e-6);
    Frames(8);
    EXPECT_TRUE(fadeIn.activeSelf());
    Frames(1);
    EXPECT_FALSE(fadeIn.activeSelf());
}

TEST_F(SceneGraphTest, EveryMenuPlaysItsMusicAndEffectsAtTheStoredVolumes) {
    Config::SetBgmVolume(0.25f);
    Config::SetSeVolume(0.75f);
    for (const char* scene : {"Start", "Terms", "Topmenu", "Formation", "Options", "OnlineMatch"}) {
        SCOPED_TRACE(scene);
        Audio().clear();
        Load(scene);
        // The music loops; the screen's start sound is an effect.
        ASSERT_EQ(Audio().played().size(), 2u);
        for (const auto& p : Audio().played()) {
            SCOPED_TRACE(p.clip);
            const bool music = p.clip == "bgm_menu";
            EXPECT_TRUE(music || p.clip == "se_click");
            EXPECT_EQ(p.loop, music);
            EXPECT_FLOAT_EQ(p.volume, music ? 0.25f : 0.75f);
        }
        auto* effects = Find("SceneCtrl").getComponent<Com::Quenby::Ostral::SceneCtrl>();
        ASSERT_NE(effects, nullptr);
        EXPECT_FLOAT_EQ(effects->audioSource->volume(), 0.75f);
    }
}

}  // namespace
