/*
 * Gives battle tests a player's hands and eyes: it taps objects where they are drawn and reads
 * back their text, tint and sounds. A tap goes from world position through the main camera to
 * queued pointer events, and the frame that follows delivers them. The helpers look things up in
 * the current scene, so a battle must be started first.
 */
#pragma once

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/AudioBackend.h"
#include "engine/Camera.h"
#include "engine/HeadlessAudio.h"
#include "engine/PlatformBackend.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/BattleScript.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/BattleUnits.h"

namespace testsupport {

// The real "BattleStage" scene with taps at the HUD's objects.
class HudTest : public BattleTest {
protected:
    using BattleUnit = Com::Quenby::Ostral::BattleUnit;

    HudTest() {
        // The clips the battle plays, short and silent: what is played is what counts here.
        engine::PcmClip clip;
        // One clip of 441 zero samples serves for all the names below.
        clip.samples.assign(441, 0.0f);
        for (const char* name : {"se_rush", "se_levelup", "se_summon", "bgm_battle", "bgm_win", "bgm_draw", "bgm_lose"})
            engine::AudioBackend::of(engine_).addClip(name, clip);
        engine_.log().setLevel("debug");
    }

    // A tap where the object is on the screen, delivered in the next frame.
    void Tap(engine::GameObject& o) {
        // Looked up for each tap, since a test may have started another battle and with it another
        // scene.
        auto* cam = engine_.scene()->findByName("Main Camera")->getComponent<engine::Camera>();
        engine::Vec2 s = cam->worldToScreen(o.worldPosition());
        auto& headless = dynamic_cast<engine::HeadlessBackend&>(engine_.backend());
        // Press and release share one point and one frame, so the pointer never moves in between
        // as it would in a drag.
        for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
            engine::InputEvent e;
            e.type = type;
            e.screen = s;
            headless.queue(e);
        }
        Frames(1);
    }
    // Summon points to spare that do not refill.
    void Rich(float points = 1.0e6f) {
        // The ceiling stays at 1.0e6 even for a small amount, so a test can ask for 99 points and
        // get a button just out of reach.
        auto& ctrl = Ctrl();
        ctrl.incSummonPoint = 0.0f;
        ctrl.maxSummonPoint = 1.0e6f;
        ctrl.summonPoint = points;
    }
    static Com::Quenby::Ostral::BattleScript Script(const std::string& lines) {
        std::istringstream in(lines);
        return Com::Quenby::Ostral::BattleScript::Parse(in, "test");
    }
    engine::GameObject& Find(const char* name) { return *engine_.scene()->findByName(name); }
    // Slots count from 0 here but from 1 in scripts: "tap 1" presses Button(0).
    BattleUnit& Button(int slot) {
        auto* holder = Find("BattleUnits").getComponent<Com::Quenby::Ostral::BattleUnits>();
        return *holder->battleUnits[static_cast<std::size_t>(slot)]->getComponent<BattleUnit>();
    }
    static std::string Text(engine::TextLabel* label) { return label ? label->text() : "<no label>"; }
    // Looks at direct children only and takes the first with the name, which must carry a label.
    std::string ChildText(engine::GameObject& o, const char* child) {
        for (auto* c : o.children())
            if (c->name() == child) return c->getComponent<engine::TextLabel>()->text();
        return "<no child>";
    }
    static engine::Color Tint(engine::GameObject& o) { return o.getComponent<engine::SpriteRenderer>()->color(); }
    // Counts repeats over the whole list of played clips, so four level-ups give 4.
    int Played(const std::string& clip) {
        auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::AudioBackend::of(engine_));
        auto clips = audio.playedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
};

}  // namespace testsupport
