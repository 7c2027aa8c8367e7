// ostral-sim: plays the real "BattleStage" scene headless and prints what the
// battle came to as one JSON object.
//
//   ostral-sim --stage N [--seed S] [--frames F] [--script FILE] [--bot NAME]
//              [--profile PATH] [--place P] [--assets DIR]... [--data-key KEY] [--bench] --json
//   ostral-sim --campaign [--place P] [--bot NAME] [--stages N] [--tries T] [--report DIR] [--jobs J]
//
// --campaign plays a place's stages in order from a fresh profile (see
// Campaign.h); without --place the three places, with --jobs J in up to J
// processes at once.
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

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "Campaign.h"
#include "CampaignReport.h"
#include "SimEngine.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "game/battle/BattleBot.h"
#include "game/battle/ScriptedBattle.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/QuenbyComms.h"
#include "game/scenes/SceneScript.h"

extern char** environ;

namespace Ostral = Com::Quenby::Ostral;

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Summary of a place's campaign, one line.
void PrintSummary(const nlohmann::json& result) {
    const auto checks = Ostral::CampaignReport::Checks(result);
    const auto& seconds = checks["winSeconds"];
    char times[64] = "-";
    if (!seconds.is_null())
        std::snprintf(times, sizeof times, "%.1f/%.1f/%.1f s", seconds.value("min", 0.0), seconds.value("median", 0.0),
                      seconds.value("max", 0.0));
    std::printf(
        "place %d: %d of %zu stages won, most tries %d, win time min/median/max %s, %zu jumps, "
        "%zu roster units in no winning formation; %zu stages in %.1f s wall on one core\n",
        result.value("place", 0), result.value("won", 0), result["stages"].size(), checks.value("maxTries", 0), times,
        checks["jumps"].size(), checks["unitsNeverInAWin"].size(), result["stages"].size(),
        result.value("wallSeconds", 0.0));
    std::fflush(stdout);
}

// One place's campaign in this process; true when every stage played was won.
bool PlayCampaign(const Ostral::SimOptions& sim, const Ostral::Campaign::Options& options, const std::string& reportDir,
                  std::unique_ptr<engine::Engine>& enginePtr) {
    enginePtr = Ostral::MakeSimEngine(sim);
    enginePtr->setPreferences(std::make_unique<engine::Preferences>());
    Ostral::Config::Bind(*enginePtr);
    Ostral::Campaign campaign(*enginePtr, options);
    const nlohmann::json result = campaign.Play(std::cout);
    Ostral::Config::Unbind();
    enginePtr.reset();
    if (!reportDir.empty()) Ostral::CampaignReport::Write(result, reportDir);
    PrintSummary(result);
    return result["stoppedAt"].is_null();
}

// The places' campaigns in up to `jobs` child processes of this program at
// once; true when every one won all its stages.
bool PlayInProcesses(const std::vector<std::string>& childArgs, int jobs) {
    std::vector<pid_t> running;
    bool ok = true;
    const auto reap = [&] {
        int status = 0;
        const pid_t pid = ::wait(&status);
        if (pid < 0) return;
        std::erase(running, pid);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int place = 1; place <= 3; ++place) {
        while (static_cast<int>(running.size()) >= jobs) reap();
        std::vector<std::string> args = {self, "--place", std::to_string(place)};
        args.insert(args.end(), childArgs.begin(), childArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + self);
        running.push_back(pid);
    }
    while (!running.empty()) reap();
    return ok;
}

int simulate(int argc, char** argv, std::unique_ptr<engine::Engine>& enginePtr) {
    CLI::App app("Plays one battle, or a place's campaign, headless", "ostral-sim");
    int stage = 0;
    std::uint64_t frames = 0;
    int place = 0;
    std::string scriptFile, profile, dataKey, botName, reportDir;
    Ostral::SimOptions sim;
    bool json = false, bench = false, campaign = false;
    int lastStage = 100, tries = 3, jobs = 1;
    const std::string bots = joined(Ostral::BattleBot::Names());
    app.add_option("--stage", stage, "Stage number to play")->check(CLI::Range(1, 9999));
    app.add_option("--seed", sim.seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", frames, "Stop after this many frames (default: the end of the battle)")
        ->check(CLI::Range(std::uint64_t{0}, engine::Application::MaxFrames));
    app.add_option("--script", scriptFile, "Timed player actions (see README.md)");
    app.add_option("--bot", botName, "Built-in player: " + bots)->check(CLI::IsMember(Ostral::BattleBot::Names()));
    app.add_option("--profile", profile, "Profile file (default: in memory)");
    app.add_option("--place", place, "Player character 1-3 (default: the profile's)")->check(CLI::Range(1, 3));
    app.add_option("--assets", sim.assets, "Extra asset folder searched first (repeatable)");
    auto* dataKeyOption = app.add_option("--data-key", dataKey, "Key of the encrypted data files");
    app.add_option("--log-level", sim.logLevel, "Debug log on stderr: trace ... error, off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    app.add_flag("--json", json, "Print the report as JSON (the only format)");
    app.add_flag("--bench", bench, "Also report the wall time of the battle's frames and its speed against real time");
    app.add_flag("--campaign", campaign,
                 "Play a place's stages in order from a fresh profile (all three without --place)");
    app.add_option("--stages", lastStage, "Campaign: the last stage to play")->check(CLI::Range(1, 9999));
    app.add_option("--tries", tries, "Campaign: tries of a stage before the run stops")->check(CLI::Range(1, 100));
    app.add_option("--report", reportDir, "Campaign: folder for campaign-P.json, .csv and the PNG plots");
    app.add_option("--jobs", jobs, "Campaign: places played at once, in processes")->check(CLI::Range(1, 3));
    if (auto status = engine::Application::parse(app, argc, argv)) return *status;
    if (dataKeyOption->count() > 0) sim.dataKey = dataKey;

    if (campaign) {
        if (!scriptFile.empty() || !profile.empty() || stage != 0)
            throw engine::UsageError("--campaign plays from a fresh profile: no --stage, --script or --profile");
        Ostral::Campaign::Options options;
        options.bot = botName.empty() ? "planner" : botName;
        options.lastStage = lastStage;
        options.maxTries = tries;
        if (place == 0 && jobs > 1) {
            // A data key given as a flag reaches the children through their environment, not their command line.
            if (sim.dataKey) ::setenv("OSTRAL_DATA_KEY", sim.dataKey->c_str(), 1);
            std::vector<std::string> childArgs = {"--campaign",
                                                  "--bot",
                                                  options.bot,
                                                  "--stages",
                                                  std::to_string(lastStage),
                                                  "--tries",
                                                  std::to_string(tries),
                                                  "--seed",
                                                  std::to_string(sim.seed),
                                                  "--log-level",
                                                  sim.logLevel};
            for (const auto& a : sim.assets) childArgs.insert(childArgs.end(), {"--assets", a});
            if (!reportDir.empty()) childArgs.insert(childArgs.end(), {"--report", reportDir});
            return PlayInProcesses(childArgs, jobs) ? 0 : 3;
        }
        bool ok = true;
        for (int p = place ? place : 1; p <= (place ? place : 3); ++p) {
            options.place = static_cast<std::uint8_t>(p);
            ok = PlayCampaign(sim, options, reportDir, enginePtr) && ok;
        }
        return ok ? 0 : 3;
    }
    if (stage == 0) throw engine::UsageError("--stage is required");

    Ostral::BattleScript script;
    if (!scriptFile.empty()) {
        try {
            script = Ostral::SceneScript::Load(scriptFile).Battle();
        } catch (const std::exception& e) {
            throw engine::UsageError(e.what());
        }
    }

    enginePtr = Ostral::MakeSimEngine(sim);
    engine::Engine& engine = *enginePtr;
    engine.setPreferences(profile.empty()
                              ? std::make_unique<engine::Preferences>()
                              : std::make_unique<engine::Preferences>(
                                    profile, [&engine](const std::string& note) { engine.log().warn("{}", note); }));
    Ostral::Config::Bind(engine);
    if (place) Ostral::Config::SetPlaceNo(static_cast<std::uint8_t>(place));
    Ostral::Config::SetLastPlayStageNo(stage, Ostral::Config::GetPlaceNo());

    std::optional<Ostral::BattleBot> bot;
    if (!botName.empty()) bot = Ostral::BattleBot::Named(botName);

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
