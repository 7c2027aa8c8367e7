#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "SilentAudio.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"
#include "tests/support/StageData.h"

namespace benchsupport {

// The real "BattleStage" scene over stage 1 of the benchmark's own (its
// scenario and boss life), the profile in memory, set up by one frame.
// The sound device is silent unless the headless recorder is asked for
// (what the headless programs use). With `window` the battle is drawn in a
// window of the software renderer (on the display DISPLAY names).
class BenchBattle {
public:
    struct Setup {
        std::uint64_t seed = 1;
        std::vector<nlohmann::json> scenario;
        float bossLife = 5000.0f;
        bool silent = true;
        bool window = false;
    };

    explicit BenchBattle(const Setup& s) : engine_(Options(s.seed, s.window)) {
        if (s.silent) engine_.provide<engine::AudioBackend>(std::make_unique<SilentAudio>());
        dir_ = std::filesystem::temp_directory_path() / ("ostral-bench-" + std::to_string(getpid()));
        testsupport::StageData data(dir_);
        data.Stages({testsupport::StageData::Header(1, 1, "01001", s.bossLife)});
        data.Scenario(1, s.scenario);
        engine_.resources().addRoot(dir_);
        engine_.setPreferences(std::make_unique<engine::Preferences>());
        Com::Quenby::Ostral::Config::Bind(engine_);
        Com::Quenby::Ostral::RegisterScenes(engine_);
        Com::Quenby::Ostral::Config::SetLastPlayStageNo(1, 1);
        engine_.scenes().loadNow("BattleStage");
        engine_.runFrame();
        ctrl_ = engine_.scene()->findByName("StageCtrl")->getComponent<Com::Quenby::Ostral::StageCtrl>();
    }
    ~BenchBattle() {
        Com::Quenby::Ostral::Config::Unbind();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchBattle(const BenchBattle&) = delete;
    BenchBattle& operator=(const BenchBattle&) = delete;

    Com::Quenby::Ostral::StageCtrl& ctrl() { return *ctrl_; }
    engine::Engine& engine() { return engine_; }

private:
    static engine::EngineOptions Options(std::uint64_t seed, bool window) {
        engine::EngineOptions o;
        o.assetsRoot = OSTRAL_SOURCE_ASSETS;
        o.logToStderr = false;
        o.seed = seed;
        if (window) {
            engine::SdlWindowOptions w;
            w.software = true;
            w.audio = false;
            o.backend = std::make_unique<engine::SdlBackend>(w);
        }
        return o;
    }

    std::filesystem::path dir_;
    engine::Engine engine_;
    Com::Quenby::Ostral::StageCtrl* ctrl_ = nullptr;
};

}  // namespace benchsupport
