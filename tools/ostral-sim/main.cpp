// ostral-sim: plays the real "BattleStage" scene headless and prints what the
// battle came to as one JSON object.
//
//   ostral-sim --stage N [--seed S] [--frames F] [--script FILE] [--bot NAME]
//              [--profile PATH] [--place P] [--assets DIR]... [--data-key KEY] --json
//
// --bot plays with a built-in player (see game/battle/BattleBot.h), after the
// script's actions of each frame.
//
// Without --profile the profile lives in memory, so a run never touches the
// player's own. The script format is documented in game/battle/BattleScript.h.

#include <cstdio>
#include <fstream>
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
#include "game/battle/BattleOutcome.h"
#include "game/battle/BattleScript.h"
#include "game/content/GameSounds.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/QuenbyComms.h"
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
    bool json = false;
    app.add_option("--stage", stage, "Stage number to play")->required()->check(CLI::Range(1, 9999));
    app.add_option("--seed", seed, "Seed of the random source");
    app.add_option("--frames", frames, "Stop after this many frames (default: the end of the battle)");
    app.add_option("--script", scriptFile, "Timed player actions (see BattleScript.h)");
    app.add_option("--bot", botName, "Built-in player: rusher, steady or turtle");
    app.add_option("--profile", profile, "Profile file (default: in memory)");
    app.add_option("--place", place, "Player character 1-3 (default: the profile's)")->check(CLI::Range(1, 3));
    app.add_option("--assets", assets, "Extra asset folder searched first (repeatable)");
    app.add_option("--data-key", dataKey, "Key of the encrypted data files");
    app.add_option("--log-level", logLevel, "Debug log on stderr: trace ... error, off");
    app.add_flag("--json", json, "Print the report as JSON (the only format)");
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
        std::ifstream in(scriptFile);
        if (!in) {
            std::fprintf(stderr, "ostral-sim: cannot read script %s\n", scriptFile.c_str());
            return 2;
        }
        try {
            script = Ostral::BattleScript::Parse(in, scriptFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ostral-sim: %s\n", e.what());
            return 2;
        }
    }

    // The result upload is recorded, never sent: the report shows its form.
    auto& http = static_cast<engine::HeadlessHttpClient&>(
        engine.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine.log())));
    Ostral::RegisterSounds(engine::AudioBackend::of(engine));
    Ostral::RegisterScenes(engine);
    const auto before = Ostral::BattleOutcome::Read();
    engine.scenes().loadNow("BattleStage");
    engine.runFrame();  // the set-up frame
    std::uint64_t ran = 1;
    auto* ctrl = engine.scene()->findByName("StageCtrl")->getComponent<Ostral::StageCtrl>();
    if (ctrl->setUpError().empty()) {
        while (!ctrl->isEpilogue && (frames == 0 || ran < frames)) {
            script.Step(engine, *ctrl);
            if (bot) bot->Step(*ctrl);
            engine.runFrame();
            ++ran;
        }
    }
    auto report = Ostral::BattleReport(engine, *ctrl, seed, ran);
    report["scriptActions"] = script.done();
    report.update(Ostral::BattleOutcome::Report(*ctrl, before));
    if (!http.requests().empty()) {
        nlohmann::json form = nlohmann::json::object();
        for (const auto& f : http.requests().back().form.fields()) form[f.name] = f.value;
        form.erase("tmnTime");  // the wall clock: kept out so a seed replays the same report
        report["upload"] = form;
    }
    if (bot) report["bot"] = {{"name", bot->name()}, {"summons", bot->summons()}, {"levelUps", bot->levelUps()},
                              {"rushes", bot->rushes()}};
    std::cout << report.dump() << "\n";
    Ostral::Config::Unbind();
    return ctrl->setUpError().empty() ? 0 : 1;
}
