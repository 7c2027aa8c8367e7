#include "engine/Application.h"
#include "game/core/Config.h"
#include "game/core/QuenbyComms.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv) {
    engine::Application app("ostral", "Ostral: a side-view battle game");
    Com::Quenby::Ostral::Common::QuenbyComms::DeclareSettings(app.settings());
    app.addAssetRoot(OSTRAL_SOURCE_ASSETS);
    app.addAssetRoot(OSTRAL_BUILD_ASSETS);  // generated data, searched first
    app.onSetup([](engine::Engine& engine, const engine::LaunchOptions&) {
        Com::Quenby::Ostral::Config::Bind(engine);
        Com::Quenby::Ostral::RegisterScenes(engine);
    });
    return app.run(argc, argv);
}
