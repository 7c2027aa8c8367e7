#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/InputEvent.h"
#include "game/battle/ScriptedBattle.h"
#include "game/core/ProfileKey.h"
#include "game/hud/HudFixture.h"
#include "game/ui/BattlePause.h"
#include "game/ui/Confirm.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;

// Enemies all along the battle and a player who summons, levels up and
// rushes: a battle where every part moves.
const char* const kScript =
    "1 repeat 80 2 tap 1\n"
    "20 repeat 10 4 levelup\n"
    "15 repeat 30 5 rush\n";

class BattlePauseTest : public testsupport::HudTest {
protected:
    void QueueKey(const char* name) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Key;
        e.text = name;
        engine_.queueInput(e);
    }
    void Key(const char* name) {
        QueueKey(name);
        Frames(1);
    }
    void Send(engine::InputEvent::Type type) {
        engine::InputEvent e;
        e.type = type;
        engine_.queueInput(e);
        Frames(1);
    }
    static std::vector<nlohmann::json> Scenario() {
        return {Entry(1.0f, "02002", 3.0f, 40), Entry(60.0f, "R", 0.0f, 1)};
    }
    void Pointer(engine::InputEvent::Type type, float x) {
        engine::InputEvent e;
        e.type = type;
        e.screen = {x, 360.0f};
        engine_.queueInput(e);
        Frames(1);
    }
    Ostral::BattlePause& Pause() { return *Ostral::BattlePause::Of(*engine_.scene()); }
    bool Paused() { return engine_.scene()->paused(); }
    bool PanelShown() { return Pause().panel->activeInHierarchy(); }
    engine::GameObject& DialogButton(Ostral::Confirm* dialog, const char* name) {
        return *dialog->gameObject().find(std::string("Buttons/") + name);
    }

    // Everything of the battle that moves with game time.
    struct Snapshot {
        double time;
        float summonPoint;
        std::string clock;
        std::vector<engine::Vec3> places;
        std::vector<float> poses;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        Snapshot s{engine_.time().time(), Ctrl().summonPoint, Text(Ctrl().timeString), {}, {}};
        for (const char* side : {"ally", "enemy"})
            for (auto* o : engine_.scene()->findAllByTag(side)) {
                s.places.push_back(o->worldPosition());
                if (auto* a = o->getComponent<engine::Animator>())
                    s.poses.push_back(a->currentStateInfo(0).normalizedTime);
            }
        s.places.push_back(Ctrl().gameObject().worldPosition());
        return s;
    }
};

// Escape stops the clock, the refill, every unit and its animation; going
// on lets them move again from where they stood.
TEST_F(BattlePauseTest, PausingStopsTheBattleExactlyAndGoingOnContinues) {
    Config::SetAvailableUnit("01002");
    Start(Scenario());
    Ctrl().summonPoint = 500.0f;
    Tap(Button(0).gameObject());
    Frames(75);  // the player's base still dropping in, enemies walking, the summoned unit entering
    ASSERT_FALSE(Units("enemy").empty());
    Key("Escape");
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(PanelShown());
    const Snapshot stopped = Take();
    Frames(120);
    EXPECT_TRUE(Take() == stopped);
    EXPECT_EQ(Text(Ctrl().timeString), stopped.clock);

    Tap(Find("BtnResume"));
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(PanelShown());
    Frames(5);
    const Snapshot moving = Take();
    EXPECT_GT(moving.time, stopped.time);
    EXPECT_GT(moving.summonPoint, stopped.summonPoint);
    EXPECT_NE(moving.places, stopped.places);
}

struct Way {
    const char* name;
    std::vector<engine::InputEvent::Type> events;  // empty: the key P; the HUD button otherwise
    bool button;
};

// Each way in pauses, and P goes on as Escape does.
TEST_F(BattlePauseTest, TheKeysTheButtonAndLosingFocusAllPause) {
    Start(Scenario());
    Frames(30);
    const Way ways[] = {
        {"P", {}, false},
        {"the pause button", {}, true},
        {"focus lost", {engine::InputEvent::Type::Pause}, false},
    };
    for (const Way& way : ways) {
        if (way.button)
            Tap(Find("BtnPause"));
        else if (way.events.empty())
            Key("P");
        else
            Send(way.events.front());
        EXPECT_TRUE(Paused()) << way.name;
        EXPECT_TRUE(PanelShown()) << way.name;
        Key("P");
        EXPECT_FALSE(Paused()) << way.name;
        if (!way.events.empty()) Send(engine::InputEvent::Type::Resume);
        EXPECT_FALSE(Paused()) << way.name << ": coming back does not pause again";
    }
}

// The panel's gauges show the stored volumes and set them, as the options' do.
TEST_F(BattlePauseTest, ThePanelsGaugesShowAndSetTheVolumes) {
    Config::SetSeVolume(0.2f);
    Config::SetBgmVolume(0.2f);
    Start(Scenario());
    Frames(10);
    Key("Escape");
    for (const char* gauge : {"BtnVolumeGauge1", "BtnVolumeGauge2"}) {
        engine::GameObject* knob = nullptr;
        for (auto* c : Find(gauge).parent()->children())
            if (c->name() == "Knob" && std::abs(c->localPosition().y - Find(gauge).localPosition().y) < 1e-3f) knob = c;
        ASSERT_NE(knob, nullptr) << gauge;
        EXPECT_NEAR(knob->worldPosition().x, -2.1f + 4.2f * 0.2f, 1e-3f) << gauge;
        Tap(Find(gauge));  // its middle: half the volume
        EXPECT_NEAR(knob->worldPosition().x, 0.0f, 1e-3f) << gauge;
    }
    EXPECT_NEAR(Config::GetSeVolume(), 0.5f, 1e-3f);
    EXPECT_NEAR(Config::GetBgmVolume(), 0.5f, 1e-3f);
    EXPECT_TRUE(Paused());
}

// A battle paused for a while ends with the report of the same battle
// never paused.
TEST_F(BattlePauseTest, APausedBattleEndsWithTheSameReportAsOneNeverPaused) {
    // The script acts before every frame, as in the engine's run, paused
    // frames included. The pause falls between two of its actions: a tap
    // due while paused lands on the pause panel, as a player's would.
    auto play = [&](int pauseAt) {
        // Each battle from the same profile and the same random draws.
        engine_.setPreferences(std::make_unique<engine::Preferences>());
        Config::Bind(engine_);
        engine_.random().setSeed(99);
        engine_.looksRandom().setSeed(99);
        Config::SetAvailableUnit("01002");
        Ostral::ScriptedBattle battle(Script(kScript), std::nullopt, false);
        battle.Begin();
        Start(Scenario());
        auto frame = [&] {
            battle.BeforeFrame(engine_);
            engine_.runFrame();
        };
        for (int i = 0; i < 200 * 30 && !Ctrl().isEpilogue; ++i) {
            if (i == pauseAt || i == pauseAt + 300) QueueKey("Escape");
            frame();
        }
        nlohmann::json report = battle.Report(engine_);
        report.erase("frames");
        return report;
    };
    const nlohmann::json straight = play(-1000);
    ASSERT_TRUE(straight["isEpilogue"].get<bool>()) << straight.dump();
    // The engine's clock moves on between the two battles; the report's
    // times are counted from each battle's start.
    const nlohmann::json paused = play(915);
    EXPECT_TRUE(paused["isEpilogue"].get<bool>());
    EXPECT_EQ(paused.dump(), straight.dump());
}

// Giving up asks first; confirmed, the battle ends as a loss through the
// normal end of a battle.
TEST_F(BattlePauseTest, GivingUpAfterTheConfirmRecordsALoss) {
    Start(Scenario());
    Frames(60);
    using Ostral::ProfileKey;
    auto& prefs = engine_.preferences();
    const auto battles = prefs.getInt(ProfileKey::BattleNumOfTimes, 0);
    const auto defeats = prefs.getInt(ProfileKey::DefeatNumOfTimes, 0);
    Key("Escape");
    Tap(Find("BtnGiveUp"));
    Ostral::Confirm* dialog = Pause().giveUpConfirm;
    ASSERT_TRUE(dialog->gameObject().activeSelf());
    Tap(DialogButton(dialog, "BtnCancel"));
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Ctrl().isEpilogue);

    Tap(Find("BtnGiveUp"));
    Tap(DialogButton(dialog, "BtnOk"));
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(Ctrl().isEpilogue);
    EXPECT_EQ(Text(Ctrl().resultString->getComponent<engine::TextLabel>()), "You Lose..");
    EXPECT_EQ(Text(Ctrl().playerLPString), "0");
    EXPECT_EQ(prefs.getInt(ProfileKey::BattleNumOfTimes, 0), battles + 1);
    EXPECT_EQ(prefs.getInt(ProfileKey::DefeatNumOfTimes, 0), defeats + 1);
    // Once ended there is nothing to pause.
    Key("Escape");
    EXPECT_FALSE(Paused());
}

// Closing the window asks during a battle, and not once it has ended.
TEST_F(BattlePauseTest, ClosingTheWindowFromABattleAsksFirst) {
    Start(Scenario());
    Frames(10);
    Send(engine::InputEvent::Type::Quit);
    EXPECT_FALSE(engine_.quitRequested());
    EXPECT_TRUE(Paused());
    Ostral::Confirm* dialog = Pause().quitConfirm;
    ASSERT_TRUE(dialog->gameObject().activeSelf());
    Key("Escape");  // closes the dialog, the battle stays paused
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(Paused());
    Send(engine::InputEvent::Type::Quit);
    Tap(DialogButton(dialog, "BtnOk"));
    EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(BattlePauseTest, ClosingTheWindowAfterTheEndQuitsAtOnce) {
    Start(Scenario());
    Frames(10);
    Ctrl().ToEpilogue();
    Send(engine::InputEvent::Type::Quit);
    EXPECT_TRUE(engine_.quitRequested());
}

// After the end the HUD does nothing: no level-up, no summon, no drag
// against the end scroll.
TEST_F(BattlePauseTest, AfterTheEndTheHudDoesNothing) {
    Config::SetAvailableUnit("01002");
    Start(Scenario());
    Rich();
    Frames(10);
    Ctrl().ToEpilogue();  // a draw: no end scroll; then the loss below scrolls
    const int level = Ctrl().summonPointIndex;
    const float points = Ctrl().summonPoint;
    const auto allies = Units("ally").size();
    Tap(Find("BtnIncUp"));
    Tap(Button(0).gameObject());
    EXPECT_EQ(Ctrl().summonPointIndex, level);
    EXPECT_EQ(Ctrl().summonPoint, points);
    EXPECT_EQ(Units("ally").size(), allies);
    EXPECT_EQ(Played("se_levelup"), 0);
    EXPECT_EQ(Played("se_summon"), 0);

    const float x = Ctrl().gameObject().worldPosition().x;
    Pointer(engine::InputEvent::Type::PointerDown, 300.0f);
    for (float at = 320.0f; at <= 900.0f; at += 60.0f) Pointer(engine::InputEvent::Type::PointerMove, at);
    Pointer(engine::InputEvent::Type::PointerUp, 900.0f);
    EXPECT_EQ(Ctrl().gameObject().worldPosition().x, x);
}

}  // namespace
