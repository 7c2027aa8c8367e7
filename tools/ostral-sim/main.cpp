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

#include "engine/Application.h"
#include "engine/AssetFolders.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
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

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

int simulate(int argc, char** argv, std::unique_ptr<engine::Engine>& enginePtr) {
    CLI::App app("Plays one battle headless and prints a JSON report", "ostral-sim");
    int stage = 1;
    std::uint64_t seed = 1;
    std::uint64_t frames = 0;
    int place = 0;
    std::string scriptFile, profile, dataKey, botName, logLevel = "error";
    std::vector<std::string> assets;
    bool json = false, bench = false;
    const std::string bots = joined(Ostral::BattleBot::Names());
    app.add_option("--stage", stage, "Stage number to play")->required()->check(CLI::Range(1, 9999));
    app.add_option("--seed", seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", frames, "Stop after this many frames (default: the end of the battle)")
        ->check(CLI::Range(std::uint64_t{0}, engine::Application::MaxFrames));
    app.add_option("--script", scriptFile, "Timed player actions (see README.md)");
    app.add_option("--bot", botName, "Built-in player: " + bots)->check(CLI::IsMember(Ostral::BattleBot::Names()));
    app.add_option("--profile", profile, "Profile file (default: in memory)");
    app.add_option("--place", place, "Player character 1-3 (default: the profile's)")->check(CLI::Range(1, 3));
    app.add_option("--assets", assets, "Extra asset folder searched first (repeatable)");
    auto* dataKeyOption = app.add_option("--data-key", dataKey, "Key of the encrypted data files");
    app.add_option("--log-level", logLevel, "Debug log on stderr: trace ... error, off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    app.add_flag("--json", json, "Print the report as JSON (the only format)");
    app.add_flag("--bench", bench, "Also report the wall time of the battle's frames and its speed against real time");
    if (auto status = engine::Application::parse(app, argc, argv)) return *status;

    engine::EngineOptions options;
    options.seed = seed;
    enginePtr = std::make_unique<engine::Engine>(std::move(options));
    engine::Engine& engine = *enginePtr;
    engine.log().setLevel(logLevel);
    for (auto& root : engine::AssetFolders::find("ostral", {OSTRAL_SOURCE_ASSETS, OSTRAL_BUILD_ASSETS}))
        engine.resources().addRoot(root);
    for (const auto& root : assets) engine.resources().addRoot(root);
    Ostral::Common::QuenbyComms::DeclareSettings(engine.settings());
    engine.settings().loadEnvironment();
    if (dataKeyOption->count() > 0) engine.settings().setFlag(Ostral::Common::QuenbyComms::DataKeySetting, dataKey);

    Ostral::BattleScript script;
    if (!scriptFile.empty()) {
        try {
            script = Ostral::SceneScript::Load(scriptFile).Battle();
        } catch (const std::exception& e) {
            throw engine::UsageError(e.what());
        }
    }

    engine.setPreferences(profile.empty()
                              ? std::make_unique<engine::Preferences>()
                              : std::make_unique<engine::Preferences>(
                                    profile, [&engine](const std::string& note) { engine.log().warn("{}", note); }));
    Ostral::Config::Bind(engine);
    if (place) Ostral::Config::SetPlaceNo(static_cast<std::uint8_t>(place));
    Ostral::Config::SetLastPlayStageNo(stage, Ostral::Config::GetPlaceNo());

    std::optional<Ostral::BattleBot> bot;
    if (!botName.empty()) bot = Ostral::BattleBot::Named(botName);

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
    std::cout << report.dump() << std::endl;
    const auto* ctrl = battle.Ctrl(engine);
    const bool ran = ctrl && ctrl->setUpError().empty();
    Ostral::Config::Unbind();
    enginePtr.reset();
    return ran ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<engine::Engine> engine;
    const int status = engine::Application::guard(
        "ostral-sim", [&] { return simulate(argc, argv, engine); },
        [&]() -> engine::Log* { return engine ? &engine->log() : nullptr; });
    Ostral::Config::Unbind();
    return status;
}
