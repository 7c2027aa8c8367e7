#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/sdl/SdlBackend.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"
#include "support/StageData.h"

namespace testsupport {

// An engine drawing into a window with no display (SDL's dummy driver),
// over the shipped assets and a one-stage data folder written into `data`,
// with a fresh profile bound (unbind it at the end) and stage 1 chosen: the
// caller loads "BattleStage".
inline std::unique_ptr<engine::Engine> BattleWindow(const std::filesystem::path& data, int width = 1280,
                                                    int height = 720) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    o.seed = 7;
    engine::SdlWindowOptions w;
    w.audio = false;
    w.width = width;
    w.height = height;
    o.backend = std::make_unique<engine::SdlBackend>(w);
    auto engine = std::make_unique<engine::Engine>(std::move(o));
    StageData stages(data);
    stages.Stages({StageData::Header(1)});
    stages.Scenario(1, {});
    engine->resources().addRoot(data);
    engine->setPreferences(std::make_unique<engine::Preferences>());
    Com::Quenby::Ostral::Config::Bind(*engine);
    Com::Quenby::Ostral::RegisterScenes(*engine);
    Com::Quenby::Ostral::Config::SetLastPlayStageNo(1, 1);
    return engine;
}

}  // namespace testsupport
