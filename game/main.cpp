/*
 * Sets up the engine application and hands control to it: settings and options are declared first,
 * then callbacks are registered for listing scenes, opening the window, setup and finishing, and
 * app.run at the end drives them. The callbacks share main's local variables by reference. Setup
 * turns a script file into either a sectioned run or a single battle and picks the HTTP client;
 * the finish callbacks use what setup left behind to print the report, save the screenshot and
 * choose the exit status.
 */
#include <cstdio>
#include <iostream>
#include <optional>

#include <SDL.h>
#include <CLI/CLI.hpp>

#include "engine/Application.h"
#include "engine/AssetFolders.h"
#include "engine/AudioBackend.h"
#include "engine/CurlHttpClient.h"
#include "engine/Errors.h"
#include "engine/GameTimeClock.h"
#include "engine/HeadlessHttpClient.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlBackend.h"
#include "game/battle/ScriptedBattle.h"
#include "game/battle/StageCtrl.h"
#include "game/content/GameSounds.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/QuenbyComms.h"
#include "game/network/ServiceSettings.h"
#include "game/scenes/RenderDemo.h"
#include "game/scenes/SceneScript.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ScriptedRun.h"
#include "game/ui/PresentationSettings.h"

namespace Ostral = Com::Quenby::Ostral;

int main(int argc, char** argv) {
    engine::Application app("ostral", "Ostral: a side-view battle game");
    Ostral::Common::QuenbyComms::DeclareSettings(app.settings());
    Ostral::Network::ServiceSettings::DeclareSettings(app.settings());
    Ostral::Utility::PresentationSettings::DeclareSettings(app.settings());
    engine::CurlHttpClient::declareSettings(app.settings());
    // Installed: <prefix>/share/ostral/assets; in the build tree the generated data is searched first.
    for (auto& root : engine::AssetFolders::find("ostral", {OSTRAL_SOURCE_ASSETS, OSTRAL_BUILD_ASSETS}))
        app.addAssetRoot(root);
    app.cli().set_version_flag("--version", std::string("ostral ") + Ostral::Const::VerNo);
    app.settings().declare(engine::FontLibrary::kSetting, "",
                           "Font file for labels (default: VL PGothic found through fontconfig)");

    // These strings and the flag are filled while app.run parses the command line, and the
    // callbacks read them later through references. They must therefore stay alive until run
    // returns, and nothing before that call may rely on their final values.
    std::string windowSize = "1280x720";
    bool fullscreen = false;
    std::string screenshot;
    std::string scriptFile;
    std::string now;
    app.cli().add_option("--window", windowSize, "Window size in pixels, WxH")->capture_default_str();
    app.cli().add_flag("--fullscreen", fullscreen, "Fill the screen");
    app.cli().add_option("--screenshot", screenshot, "Write a PNG of the window after the frames");
    app.cli().add_option("--script", scriptFile,
                         "Play the timed taps, drags and typing of FILE (format: tools/ostral-sim/README.md); "
                         "with --headless, print a one-line JSON report at the end");
    app.cli().add_option("--now", now,
                         "Local date and time the game starts at, \"yyyy-MM-dd HH:mm:ss\"; it then advances with "
                         "game time (default: the real clock)");

    // Registers the same two groups as the setup callback below. A further registration has to go
    // into both places to be listed as well as playable.
    app.listScenes([](engine::Engine& engine) {
        Ostral::RegisterScenes(engine);
        Ostral::RegisterRenderDemo(engine);
    });
    app.setBackendFactory([&](engine::Engine& engine,
                              const engine::LaunchOptions& launch) -> std::unique_ptr<engine::PlatformBackend> {
        // Null stands for running without a window. The same value is returned below when the
        // window cannot be opened, which is why setup asks the engine's backend whether it is
        // headless instead of looking at launch.headless.
        if (launch.headless) return nullptr;
        engine::SdlWindowOptions o;
        char x = 0, rest = 0;
        // The art is rasterised at the window's size: a window past 8K is refused
        // before it asks for gigabytes of pixels.
        constexpr int kMinSide = 16, kMaxSide = 7680;
        // Exactly three conversions must succeed. "1280x720" gives 3; "1280" gives 1; "1280x720p"
        // gives 4, because the last %c picks up the trailing character, and is refused. A sign
        // gets through here, so "-5x720" is only caught by the range check that follows.
        if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &o.width, &x, &o.height, &rest) != 3 || (x != 'x' && x != 'X'))
            throw engine::UsageError("--window: expected WxH (like 1280x720), got '" + windowSize + "'");
        if (o.width < kMinSide || o.height < kMinSide || o.width > kMaxSide || o.height > kMaxSide)
            throw engine::UsageError("--window " + windowSize + ": each side must be 16 to 7680 pixels");
        o.fullscreen = fullscreen;
        o.icon = "Sprites/UI/Menu/app_icon.svg";
        std::unique_ptr<engine::SdlBackend> window;
        // Only the opening of the window is inside this try. The size errors thrown further down
        // stay outside it, so they end in a usage error and not in a run without a window.
        try {
            window = std::make_unique<engine::SdlBackend>(o);
        } catch (const engine::EngineError& e) {
            engine.log().error("{}; running without a window", e.what());
            return nullptr;
        }
        // A size asked for that the screen cannot show is refused; the default
        // size is left to the window manager.
        const bool asked = app.cli().count("--window") > 0;
        // SDL's "dummy" and "offscreen" video drivers have no physical display behind them, so the
        // bounds they give are no measure for the requested size.
        const bool realScreen = window->videoDriver() != "dummy" && window->videoDriver() != "offscreen";
        SDL_Rect screen{};
        // The order matters: the display is queried only for a size that was asked for, and
        // `screen` is compared only after the query has succeeded (0). If the query fails, the
        // check is skipped. With a 1920x1080 display, 2560x1080 is refused for its width alone.
        if (asked && !fullscreen && realScreen &&
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->window()), &screen) == 0 &&
            (o.width > screen.w || o.height > screen.h))
            throw engine::UsageError("--window " + windowSize + ": larger than the display (" +
                                     std::to_string(screen.w) + "x" + std::to_string(screen.h) + ")");
        SDL_RendererInfo info{};
        // Unlike the display check, this one also covers the default size and fullscreen. A
        // reported maximum width of 0 is taken as no known limit.
        if (SDL_GetRendererInfo(window->renderer(), &info) == 0 && info.max_texture_width > 0 &&
            (o.width > info.max_texture_width || o.height > info.max_texture_height))
            throw engine::UsageError("--window " + windowSize + ": larger than the renderer's largest texture (" +
                                     std::to_string(info.max_texture_width) + "x" +
                                     std::to_string(info.max_texture_height) + ")");
        return window;
    });
    // At most one of the two is filled, and both stay empty without a script. Once setup has
    // returned normally, a true `report` means that one of them holds a value; the first finish
    // callback depends on this when it dereferences `battle`.
    std::optional<Ostral::ScriptedBattle> battle;
    std::optional<Ostral::ScriptedRun> run;
    bool report = false;
    app.onSetup([&](engine::Engine& engine, engine::LaunchOptions& launch) {
        // The clock is replaced before anything else in setup, so that code below which asks the
        // engine for the time already gets the chosen start.
        if (!now.empty()) {
            auto start = engine::GameTimeClock::parse(now);
            if (!start) throw engine::UsageError("--now: expected \"yyyy-MM-dd HH:mm:ss\", got '" + now + "'");
            engine.setClock(std::make_unique<engine::GameTimeClock>(engine.time(), *start));
        }
        Ostral::Config::Bind(engine);
        // The build writes the sounds as files; make only what is missing.
        Ostral::RegisterSounds(engine::AudioBackend::of(engine), [&](const std::string& name) {
            return engine.resources().exists("Sounds/" + name + ".wav");
        });
        Ostral::RegisterScenes(engine);
        Ostral::RegisterRenderDemo(engine);
        if (scriptFile.empty()) return;
        // Headless (asked for, or no window could open) the run is the
        // script and its report; in the window the player watches it play
        // and the game goes on after.
        report = engine.backend().headless();
        // Loading, construction and attaching are all covered, so whatever standard exception a
        // bad script causes is shown to the user as a --script error.
        try {
            Ostral::SceneScript script = Ostral::SceneScript::Load(scriptFile);
            if (script.sectioned()) {
                // The script is moved into the run; `script` must not be read after this.
                run.emplace(std::move(script));
                run->Attach(engine);
            } else {
                // One battle, as ostral-sim plays it; headless, the run ends with it.
                battle.emplace(script.Battle(), std::nullopt, report);
                battle->Attach(engine);
                // A scene already set in the launch options wins; the battle stage is only the
                // default. A sectioned script sets no default here.
                if (launch.scene.empty()) launch.scene = "BattleStage";
            }
        } catch (const std::exception& e) {
            throw engine::UsageError(std::string("--script: ") + e.what());
        }
        // This has to happen before the next setup callback, which installs the real client only
        // where no HttpClient is found. Swapping the two registrations would let a scripted
        // headless run reach the service.
        if (report && !engine.findService<engine::HttpClient>())
            // The requests of a scripted run are recorded, never sent.
            engine.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine.log()));
    });
    // The service is reached for real, unless a scripted headless run has put
    // the recorder in place.
    app.onSetup([](engine::Engine& engine, engine::LaunchOptions&) {
        if (!engine.findService<engine::HttpClient>())
            engine.provide<engine::HttpClient>(std::make_unique<engine::CurlHttpClient>(
                engine.log(), engine::CurlHttpClient::optionsFrom(engine.settings())));
    });
    // Does nothing unless a script ran headless. The JSON line is printed before the status is
    // worked out, so a failing run still delivers its report.
    app.onFinish([&](engine::Engine& engine, const engine::LaunchOptions&) {
        if (!report) return 0;
        // Actions that could not act fail the run (status 3) after the report.
        if (run) {
            std::cout << run->Report(engine).dump() << std::endl;
            return run->failed() ? 3 : 0;
        }
        std::cout << battle->Report(engine).dump() << std::endl;
        const Ostral::StageCtrl* ctrl = battle->Ctrl(engine);
        // Status 1 takes precedence over 3: without a stage controller, or with a stage that
        // failed to set up, the script's own errors are not looked at.
        if (!ctrl || !ctrl->setUpError().empty()) return 1;
        return battle->script().errors().empty() ? 0 : 3;
    });
    app.onFinish([&](engine::Engine& engine, const engine::LaunchOptions&) {
        if (screenshot.empty()) return 0;
        // The cast gives null for any backend other than the SDL window, so the option also fails
        // when a window was wanted but could not be opened.
        auto* window = dynamic_cast<engine::SdlBackend*>(&engine.backend());
        if (!window || !engine.scene()) {
            std::fprintf(stderr, "ostral: error: --screenshot needs the window (not --headless)\n");
            return 1;
        }
        return window->saveScreenshot(*engine.scene(), screenshot) ? 0 : 1;
    });
    return app.run(argc, argv);
}
