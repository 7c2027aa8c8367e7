#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"
#include "support/StageData.h"

namespace testsupport {

// The real "BattleStage" scene drawn in a 1280 x 720 window with no display, over a stage 1 of
// its own (no sorties, the given boss and boss life) written to `data`, played at place 1 and
// set up by one frame. The caller unbinds Config before the engine goes.
inline std::unique_ptr<engine::Engine> OpenWindowBattle(const std::filesystem::path& data,
                                                        const std::string& boss = "01001",
                                                        float bossLife = 5000.0f) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    o.seed = 7;
    engine::SdlWindowOptions w;
    w.audio = false;
    o.backend = std::make_unique<engine::SdlBackend>(w);
    auto engine = std::make_unique<engine::Engine>(std::move(o));
    StageData stages(data);
    stages.Stages({StageData::Header(1, 1, boss, bossLife)});
    stages.Scenario(1, {});
    engine->resources().addRoot(data);
    engine->setPreferences(std::make_unique<engine::Preferences>());
    Com::Quenby::Ostral::Config::Bind(*engine);
    Com::Quenby::Ostral::RegisterScenes(*engine);
    Com::Quenby::Ostral::Config::SetLastPlayStageNo(1, 1);
    engine->scenes().loadNow("BattleStage");
    engine->runFrame();
    return engine;
}

}  // namespace testsupport
