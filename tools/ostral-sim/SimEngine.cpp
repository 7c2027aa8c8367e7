/*
 * Builds the engine that both single battles and campaigns run on, in an order where later steps
 * rely on earlier ones. It sets no preferences, so the caller must do that and bind Config before
 * playing.
 */
#include "SimEngine.h"

#include "engine/AssetFolders.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/HeadlessHttpClient.h"
#include "game/content/GameSounds.h"
#include "game/core/QuenbyComms.h"
#include "game/scenes/Scenes.h"

namespace Com::Quenby::Ostral {

std::unique_ptr<engine::Engine> MakeSimEngine(const SimOptions& options) {
    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    auto enginePtr = std::make_unique<engine::Engine>(std::move(engineOptions));
    engine::Engine& engine = *enginePtr;
    engine.log().setLevel(options.logLevel);
    for (auto& root : engine::AssetFolders::find("ostral", {OSTRAL_SOURCE_ASSETS, OSTRAL_BUILD_ASSETS}))
        engine.resources().addRoot(root);
    for (const auto& root : options.assets) engine.resources().addRoot(root);
    // The settings are declared before the environment is read. A key given in the options is
    // applied last; without one, the environment can still supply it, as it does for child
    // processes.
    Common::QuenbyComms::DeclareSettings(engine.settings());
    engine.settings().loadEnvironment();
    if (options.dataKey) engine.settings().setFlag(Common::QuenbyComms::DataKeySetting, *options.dataKey);
    engine.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine.log()));
    RegisterSounds(engine::AudioBackend::of(engine));
    RegisterScenes(engine);
    return enginePtr;
}

}  // namespace Com::Quenby::Ostral
