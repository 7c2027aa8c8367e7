#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

#include "engine/Application.h"
#include "engine/AudioBackend.h"
#include "engine/Errors.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlBackend.h"
#include "game/content/GameSounds.h"
#include "game/core/Config.h"
#include "game/core/QuenbyComms.h"
#include "game/scenes/RenderDemo.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv) {
    engine::Application app("ostral", "Ostral: a side-view battle game");
    Com::Quenby::Ostral::Common::QuenbyComms::DeclareSettings(app.settings());
    app.addAssetRoot(OSTRAL_SOURCE_ASSETS);
    app.addAssetRoot(OSTRAL_BUILD_ASSETS);  // generated data, searched first
    app.settings().declare(engine::FontLibrary::kSetting, "",
                           "Font file for labels (default: VL PGothic found through fontconfig)");

    std::string windowSize = "1280x720";
    bool fullscreen = false;
    std::string screenshot;
    app.cli().add_option("--window", windowSize, "Window size in pixels, WxH")->capture_default_str();
    app.cli().add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.cli().add_option("--screenshot", screenshot, "Write a PNG of the window after the frames");

    app.setBackendFactory([&](engine::Engine& engine,
                              const engine::LaunchOptions& launch) -> std::unique_ptr<engine::PlatformBackend> {
        if (launch.headless) return nullptr;
        std::smatch m;
        static const std::regex kSize(R"((\d{2,5})[xX](\d{2,5}))");
        if (!std::regex_match(windowSize, m, kSize))
            throw engine::SettingsError("--window: expected WxH (like 1280x720), got '" + windowSize + "'");
        engine::SdlWindowOptions o;
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
        o.fullscreen = fullscreen;
        try {
            return std::make_unique<engine::SdlBackend>(o);
        } catch (const engine::EngineError& e) {
            engine.log().error("{}; running without a window", e.what());
            return nullptr;
        }
    });
    app.onSetup([](engine::Engine& engine, const engine::LaunchOptions&) {
        Com::Quenby::Ostral::Config::Bind(engine);
        // The build writes the sounds as files; make only what is missing.
        Com::Quenby::Ostral::RegisterSounds(engine::AudioBackend::of(engine), [&](const std::string& name) {
            return engine.resources().exists("Sounds/" + name + ".wav");
        });
        Com::Quenby::Ostral::RegisterScenes(engine);
        Com::Quenby::Ostral::RegisterRenderDemo(engine);
    });
    app.onFinish([&](engine::Engine& engine, const engine::LaunchOptions&) {
        if (screenshot.empty()) return 0;
        auto* window = dynamic_cast<engine::SdlBackend*>(&engine.backend());
        if (!window || !engine.scene()) {
            std::fprintf(stderr, "ostral: error: --screenshot needs the window (not --headless)\n");
            return 1;
        }
        return window->saveScreenshot(*engine.scene(), screenshot) ? 0 : 1;
    });
    return app.run(argc, argv);
}
