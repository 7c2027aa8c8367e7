// ostral-sim: plays the real "BattleStage" scene headless and prints what the
// battle came to as one JSON object.
//
//   ostral-sim --stage N [--seed S] [--frames F] [--script FILE] [--bot NAME]
//              [--profile PATH] [--place P] [--assets DIR]... [--data-key KEY] [--bench] --json
//
// --bench also times the battle's frames and adds "bench" to the report; the
// rest of the report is the same with or without it.
//
// --bot plays with a built-in player (see game/battle/BattleBot.h), after the
// script's actions of each frame.
//
// Without --profile the profile lives in memory, so a run never touches the
// player's own. The script format is documented in game/battle/BattleScript.h
// and game/scenes/SceneScript.h; a script with sections plays its first
// "@BattleStage" section.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/HeadlessHttpClient.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "game/battle/BattleBot.h"
#include "game/battle/ScriptedBattle.h"
#include "game/battle/StageCtrl.h"
#include "game/content/GameSounds.h"
#include "game/core/Config.h"
#include "game/core/QuenbyComms.h"
#include "game/scenes/SceneScript.h"
#include "game/scenes/Scenes.h"

namespace Ostral = Com::Quenby::Ostral;

int main(int argc, char** argv) {
    CLI::App app("Plays one battle headless and prints a JSON report", "ostral-sim");
    int stage = 1;
    std::uint64_t seed = 1;
    std::uint64_t frames = 0;
    int place = 0;
    std::string scriptFile, profile, dataKey, botName, logLevel = "error";
    std::vector<std::string> assets;
    bool json = false, bench = false;
    app.add_option("--stage", stage, "Stage number to play")->required()->check(CLI::Range(1, 9999));
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--frames", frames, "Stop after this many frames (default: the end of the battle)");
    app.add_option("--script", scriptFile, "Timed player actions (see README.md)");
    app.add_option("--bot", botName, "Built-in player: rusher, steady or turtle");
    app.add_option("--profile", profile, "Profile file (default: in memory)");
    app.add_option("--place", place, "Player character 1-3 (default: the profile's)")->check(CLI::Range(1, 3));
    app.add_option("--assets", assets, "Extra asset folder searched first (repeatable)");
    app.add_option("--data-key", dataKey, "Key of the encrypted data files");
    app.add_option("--log-level", logLevel, "Debug log on stderr: trace ... error, off");
    app.add_flag("--json", json, "Print the report as JSON (the only format)");
    app.add_flag("--bench", bench, "Also report the wall time of the battle's frames and its speed against real time");
    CLI11_PARSE(app, argc, argv);

    engine::EngineOptions options;
    options.assetsRoot = OSTRAL_SOURCE_ASSETS;
    options.seed = seed;
    engine::Engine engine(std::move(options));
    engine.log().setLevel(logLevel);
    engine.resources().addRoot(OSTRAL_BUILD_ASSETS);
    for (const auto& root : assets) engine.resources().addRoot(root);
    Ostral::Common::QuenbyComms::DeclareSettings(engine.settings());
    engine.settings().loadEnvironment();
    if (!dataKey.empty()) engine.settings().setFlag(Ostral::Common::QuenbyComms::DataKeySetting, dataKey);

    try {
        engine.setPreferences(profile.empty() ? std::make_unique<engine::Preferences>()
                                              : std::make_unique<engine::Preferences>(profile));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostral-sim: %s\n", e.what());
        return 2;
    }
    Ostral::Config::Bind(engine);
    if (place) Ostral::Config::SetPlaceNo(static_cast<std::uint8_t>(place));
    Ostral::Config::SetLastPlayStageNo(stage, Ostral::Config::GetPlaceNo());

    std::optional<Ostral::BattleBot> bot;
    if (!botName.empty()) {
        bot = Ostral::BattleBot::Named(botName);
        if (!bot) {
            std::fprintf(stderr, "ostral-sim: unknown bot %s (rusher, steady, turtle)\n", botName.c_str());
            return 2;
        }
    }

    Ostral::BattleScript script;
    if (!scriptFile.empty()) {
        try {
            script = Ostral::SceneScript::Load(scriptFile).Battle();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ostral-sim: %s\n", e.what());
            return 2;
        }
    }

    // The result upload is recorded, never sent: the report shows its form.
    engine.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine.log()));
    Ostral::RegisterSounds(engine::AudioBackend::of(engine));
    Ostral::RegisterScenes(engine);
    Ostral::ScriptedBattle battle(std::move(script), std::move(bot), true);
    battle.Attach(engine);
    engine.scenes().loadNow("BattleStage");
    const auto started = std::chrono::steady_clock::now();
    engine.run(frames == 0 ? std::nullopt : std::optional<std::uint64_t>(frames));
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    auto report = battle.Report(engine);
    if (bench) {
        const double seconds = wall.count(), played = report.value("elapsed", 0.0);
        const double steps = report.value("frames", 0.0);
        report["bench"] = {{"wallSeconds", seconds},
                           {"xRealtime", seconds > 0.0 ? played / seconds : 0.0},
                           {"microsecondsPerFrame", steps > 0.0 ? seconds * 1e6 / steps : 0.0}};
    }
    std::cout << report.dump() << "\n";
    const auto* ctrl = battle.Ctrl(engine);
    const bool ran = ctrl && ctrl->setUpError().empty();
    Ostral::Config::Unbind();
    return ran ? 0 : 1;
}
