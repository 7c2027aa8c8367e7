#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"
#include "support/StageData.h"
#include "support/WindowFixture.h"

namespace testsupport {

struct WindowBattleOptions {
    std::string boss = "01001";
    float bossLife = 5000.0f;
    int width = 1280;
    int height = 720;
};

// An engine drawing into a window with no display (SDL's dummy driver), over the shipped assets and
// a stage 1 of its own (no sorties, the given boss and boss life) written to `data`, with a fresh
// profile bound and stage 1 of place 1 chosen. The caller loads "BattleStage" and unbinds Config
// before the engine goes.
inline std::unique_ptr<engine::Engine> BattleWindow(const std::filesystem::path& data,
                                                    const WindowBattleOptions& options = {}) {
    engine::EngineOptions o = GameWindowOptions(options.width, options.height);
    o.seed = 7;
    auto engine = std::make_unique<engine::Engine>(std::move(o));
    StageData stages(data);
    stages.Stages({StageData::Header(1, 1, options.boss, options.bossLife)});
    stages.Scenario(1, {});
    engine->resources().addRoot(data);
    engine->setPreferences(std::make_unique<engine::Preferences>());
    Com::Quenby::Ostral::Config::Bind(*engine);
    Com::Quenby::Ostral::RegisterScenes(*engine);
    Com::Quenby::Ostral::Config::SetLastPlayStageNo(1, 1);
    return engine;
}

// BattleWindow with "BattleStage" loaded and set up by one frame.
inline std::unique_ptr<engine::Engine> OpenWindowBattle(const std::filesystem::path& data,
                                                        const WindowBattleOptions& options = {}) {
    auto engine = BattleWindow(data, options);
    engine->scenes().loadNow("BattleStage");
    engine->runFrame();
    return engine;
}

}  // namespace testsupport
