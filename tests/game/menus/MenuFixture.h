#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/HeadlessAudio.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/battle/BattleInput.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"

namespace testsupport {

// The game's real screens, headless, over the shipped assets and data,
// with a fresh profile in memory. Taps are pointer events at the objects'
// places, routed as the mouse's are.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() : engine_(Options()) {
        engine_.resources().addRoot(OSTRAL_BUILD_ASSETS);
        engine_.setPreferences(std::make_unique<engine::Preferences>());
        Com::Quenby::Ostral::Config::Bind(engine_);
        // The clips the menus play, short and silent: what is played is what counts here.
        engine::PcmClip clip;
        clip.samples.assign(441, 0.0f);
        for (const char* name : {"bgm_menu", "se_click", "se_cancel", "bgm_battle"})
            engine::AudioBackend::of(engine_).addClip(name, clip);
        Com::Quenby::Ostral::RegisterScenes(engine_);
    }
    ~MenuTest() override { Com::Quenby::Ostral::Config::Unbind(); }

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.assetsRoot = OSTRAL_SOURCE_ASSETS;
        o.logToStderr = false;
        o.seed = 77;
        return o;
    }

    // Loads a screen and runs its first frame (every component has started).
    engine::Scene& Load(const char* name) {
        engine_.scenes().loadNow(name);
        Frames(1);
        return *engine_.scene();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.runFrame();
    }
    std::string SceneName() const { return engine_.scene() ? engine_.scene()->name() : std::string(); }
    // An active object by name, or by a path from one ("Title/Text").
    engine::GameObject& Find(const std::string& name) {
        const auto slash = name.find('/');
        engine::GameObject* o = engine_.scene()->findByName(name.substr(0, slash));
        if (o && slash != std::string::npos) o = o->find(name.substr(slash + 1));
        EXPECT_NE(o, nullptr) << name << " on " << SceneName();
        return *o;
    }
    // Active or not.
    engine::GameObject& FindAny(const std::string& name) {
        for (auto* o : engine_.scene()->objects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no " << name << " on " << SceneName();
        return *engine_.scene()->objects().front();
    }
    // A tap at the object's centre, delivered in the next frame, which runs.
    void Tap(const std::string& name) {
        ASSERT_TRUE(Com::Quenby::Ostral::BattleInput::Tap(*engine_.scene(), Find(name)));
        Frames(1);
    }
    // Taps a fade button and runs the frames until its scene loads.
    void TapAndFade(const std::string& name) {
        Tap(name);
        Frames(9);
    }
    std::string Text(const std::string& name) {
        auto* label = Find(name).getComponent<engine::TextLabel>();
        return label ? label->text() : "<no label>";
    }
    engine::HeadlessAudio& Audio() { return dynamic_cast<engine::HeadlessAudio&>(engine::AudioBackend::of(engine_)); }
    int Played(const std::string& clip) {
        auto clips = Audio().playedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }

    engine::Engine engine_;
};

}  // namespace testsupport
