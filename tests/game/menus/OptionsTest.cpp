#include <algorithm>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "game/core/Const.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/BgmCtrl.h"
#include "game/ui/LocalizedLabel.h"

using Com::Quenby::Ostral::BgmCtrl;
using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::LocalizedLabel;

namespace {

class OptionsTest : public testsupport::MenuTest {
protected:
    // A tap at a world point of the screen, delivered in the next frame.
    void TapAt(float x, float y) {
        auto* camera = engine::Camera::main(*engine_.scene());
        Com::Quenby::Ostral::BattleInput::TapAt(engine_, camera->worldToScreen({x, y, 0.0f}));
        Frames(1);
    }
    float Y(const char* name) { return Find(name).worldPosition().y; }
    // The knob and mute mark of a gauge are its siblings, made after it.
    engine::GameObject& Sibling(const char* gauge, const char* name) {
        engine::GameObject& bar = Find(gauge);
        const auto& all = bar.parent()->children();
        auto at = std::find(all.begin(), all.end(), &bar);
        for (auto it = at; it != all.end(); ++it)
            if ((*it)->name() == name) return **it;
        return bar;
    }
    std::vector<LocalizedLabel*> Captions() {
        std::vector<LocalizedLabel*> out;
        for (auto* o : engine_.scene()->objects())
            if (auto* l = o->getComponent<LocalizedLabel>()) out.push_back(l);
        return out;
    }
};

TEST_F(OptionsTest, AFreshProfileShowsTheMiddleOfBothGaugesJapaneseTheVersionAndTheId) {
    Load("Start");  // makes the terminal id
    Load("Options");
    for (const char* gauge : {"BtnVolumeGauge1", "BtnVolumeGauge2"}) {
        SCOPED_TRACE(gauge);
        EXPECT_NEAR(Sibling(gauge, "Knob").worldPosition().x, 0.0f, 1e-5);
        EXPECT_FALSE(Sibling(gauge, "Mute").activeSelf());
    }
    const auto& jpn = Const::LangageMarkPosition[0];
    EXPECT_EQ(Find("SelectLang").localPosition(), jpn);
    EXPECT_EQ(Text("Version"), "Ver.1.0.1a");
    EXPECT_EQ(Text("Id"), "ID: " + Config::GetTreminalId());
    EXPECT_EQ(Config::GetTreminalId().size(), 18u);
}

TEST_F(OptionsTest, AGaugeTapStoresWhereItFallsAndStopsAtTheEnds) {
    struct Case {
        float x;
        float volume;
        bool mute;
    };
    // Left of the gauge: 0 and the mute mark; on the gauge at its left end:
    // (nearly) 0 without it; right of the gauge: 1.
    const Case cases[] = {{-2.6f, 0.0f, true},   {-2.099f, 0.0f, false}, {0.0f, 0.5f, false},
                          {1.05f, 0.75f, false}, {2.1f, 1.0f, false},    {2.7f, 1.0f, false}};
    for (const char* gauge : {"BtnVolumeGauge1", "BtnVolumeGauge2"}) {
        Load("Options");
        const bool effects = std::string(gauge) == "BtnVolumeGauge1";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gauge) + " at " + std::to_string(c.x));
            TapAt(c.x, Y(gauge));
            EXPECT_NEAR(effects ? Config::GetSeVolume() : Config::GetBgmVolume(), c.volume, 1e-3);
            EXPECT_EQ(Sibling(gauge, "Mute").activeSelf(), c.mute);
            // The knob stands where the tap fell, held to the gauge.
            EXPECT_NEAR(Sibling(gauge, "Knob").worldPosition().x, std::clamp(c.x, -2.1f, 2.1f), 1e-4);
        }
        // The other volume is untouched.
        EXPECT_FLOAT_EQ(effects ? Config::GetBgmVolume() : Config::GetSeVolume(), 0.5f);
        Config::SetSeVolume(0.5f);
        Config::SetBgmVolume(0.5f);
    }
    // The stored volumes are where the screen shows its knobs next time.
    Config::SetSeVolume(0.0f);
    Config::SetBgmVolume(0.25f);
    Load("Options");
    EXPECT_NEAR(Sibling("BtnVolumeGauge1", "Knob").worldPosition().x, -2.1f, 1e-5);
    EXPECT_TRUE(Sibling("BtnVolumeGauge1", "Mute").activeSelf());
    EXPECT_NEAR(Sibling("BtnVolumeGauge2", "Knob").worldPosition().x, -1.05f, 1e-5);
    EXPECT_FALSE(Sibling("BtnVolumeGauge2", "Mute").activeSelf());
}

TEST_F(OptionsTest, TheEffectGaugePlaysASampleAndTheMusicGaugeTurnsThePlayingMusic) {
    Load("Options");
    auto* bgm = Find("BgmCtrl").getComponent<BgmCtrl>();
    ASSERT_NE(bgm->audioSource, nullptr);
    ASSERT_TRUE(bgm->audioSource->isPlaying());
    Audio().clear();
    TapAt(-2.6f, Y("BtnVolumeGauge1"));  // muted: the sample plays, silently
    ASSERT_EQ(Audio().played().size(), 1u);
    EXPECT_EQ(Audio().played()[0].clip, "se_click");
    EXPECT_FLOAT_EQ(Audio().played()[0].volume, 0.0f);
    EXPECT_FALSE(Audio().played()[0].loop);
    TapAt(1.05f, Y("BtnVolumeGauge2"));
    EXPECT_EQ(Audio().played().size(), 1u);  // the music is not started again
    EXPECT_NEAR(bgm->audioSource->volume(), 0.75f, 1e-5);
    EXPECT_TRUE(bgm->audioSource->isPlaying());
}

TEST_F(OptionsTest, ChoosingALanguageRelabelsEveryCaptionAtOnceAndIsRemembered) {
    Load("Options");
    const auto captions = Captions();
    ASSERT_GE(captions.size(), 5u);  // title, three headings, the back button
    auto shown = [](LocalizedLabel* l) { return l->gameObject().getComponent<engine::TextLabel>()->text(); };
    for (auto* l : captions) EXPECT_EQ(shown(l), l->texts[0]);
    Tap("BtnLanguage2");
    EXPECT_EQ(Config::GetLanguage(), Const::LangENG);
    EXPECT_EQ(Find("SelectLang").localPosition(), Const::LangageMarkPosition[1]);
    for (auto* l : captions) EXPECT_EQ(shown(l), l->texts[1]) << l->texts[0];
    EXPECT_EQ(Text("Title/Text"), "Options");

    // Other screens come up in English.
    Load("Topmenu");
    EXPECT_EQ(Text("BtnOptions/Text"), "Options");
    Load("Options");
    EXPECT_EQ(Find("SelectLang").localPosition(), Const::LangageMarkPosition[1]);
    Tap("BtnLanguage1");
    EXPECT_EQ(Config::GetLanguage(), Const::LangJPN);
    EXPECT_EQ(Text("BtnSave/Text"), "戻る");
}

}  // namespace
