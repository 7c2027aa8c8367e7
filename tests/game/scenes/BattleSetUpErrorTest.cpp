#include <string>

#include "game/core/Const.h"
#include "game/hud/HudFixture.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;

struct Missing {
    const char* name;
    bool stages;    // a header for stage 1
    bool scenario;  // stage 1's scenario
    const char* boss;
    const char* reason;  // a part of the logged reason
};

// A battle that cannot be set up says so in the player's language, with
// the reason, hides the HUD and leads back to the top menu.
class BattleSetUpErrorTest : public testsupport::HudTest {
protected:
    engine::GameObject* Any(const std::string& name) {
        for (auto* o : engine_.scene()->objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::string Message() { return ChildText(*Any("ErrorBoard"), "Message"); }
};

TEST_F(BattleSetUpErrorTest, AMissingStageScenarioOrTemplateShowsWhyAndTheWayBack) {
    const Missing cases[] = {
        {"no stage", false, false, "01001", "Data/stageinfo"},
        {"no scenario", true, false, "01001", "Data/00001"},
        {"no boss template", true, true, "01999", "01999"},
    };
    for (const Missing& c : cases) {
        for (int lang : {Ostral::Const::LangJPN, Ostral::Const::LangENG}) {
            Config::SetLanguage(lang);
            if (c.stages) WriteStages({Header(1, 1, c.boss)});
            if (c.scenario) WriteScenario(1, {});
            Config::SetLastPlayStageNo(1, 1);
            Load();
            Frames(1);
            ASSERT_FALSE(Ctrl().setUpError().empty()) << c.name;
            ASSERT_TRUE(Any("SetUpErrorPanel")->activeInHierarchy()) << c.name;
            EXPECT_EQ(Message(), lang == Ostral::Const::LangENG ? "The battle could not be started"
                                                                : "バトルを始められませんでした")
                << c.name;
            EXPECT_NE(ChildText(*Any("ErrorBoard"), "Detail").find(c.reason), std::string::npos)
                << c.name << ": " << ChildText(*Any("ErrorBoard"), "Detail");
            for (const char* hud : {"BattleUnits", "HudBottomRight", "HudTop", "HudTopLeft", "HudTopRight"})
                EXPECT_FALSE(Any(hud)->activeInHierarchy()) << c.name << " " << hud;
            // Nothing to pause: Escape leaves the way back on top.
            engine::InputEvent key;
            key.type = engine::InputEvent::Type::Key;
            key.text = "Escape";
            engine_.queueInput(key);
            Frames(1);
            EXPECT_FALSE(engine_.scene()->paused()) << c.name;

            Tap(*Any("BtnToTopMenu"));
            Frames(1);
            EXPECT_EQ(engine_.scene()->name(), "Topmenu") << c.name;
        }
    }
}

// A battle that sets up shows none of it.
TEST_F(BattleSetUpErrorTest, ABattleThatSetsUpShowsNoError) {
    Start();
    Frames(2);
    EXPECT_TRUE(Ctrl().setUpError().empty());
    EXPECT_FALSE(Any("SetUpErrorPanel")->activeInHierarchy());
    EXPECT_TRUE(Any("BattleUnits")->activeInHierarchy());
}

}  // namespace
