/*
 * Plays the stages of one place in order with a bot and gathers the results as JSON. Play walks
 * the stages and calls Battle for each try; Battle stores the stage choice in Config, loads the
 * battle scene and runs the engine frame by frame. The two share battle_, which is set only while
 * a battle runs and which the before-frame hook drives. A stage that is not won ends the run.
 */
#include "Campaign.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/Engine.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral {

namespace {
// A battle ends by 181 s (5,431 frames); this bounds a battle that could not start.
constexpr std::uint64_t kBattleFrames = 6000;
}  // namespace

// The hook is registered once and serves every battle, doing nothing between them. It holds this,
// so the campaign must stay at the same address while the engine runs frames.
Campaign::Campaign(engine::Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
    engine_.onBeforeFrame([this] {
        if (battle_) battle_->BeforeFrame(engine_);
    });
}

nlohmann::json Campaign::Battle(std::int32_t stage) {
    if (options_.bot == "planner") planner_.Prepare(engine_, stage);
    // Read after Prepare, so the report shows the formation this try starts with.
    const std::string formation = Config::GetAvailableUnit();
    // What the stage select stores before it loads the battle.
    Config::SetLastPlayStageNo(stage, options_.place);
    Config::SetEnemyPlaceNo(0);
    // The battle must exist before the scene loads and frames run, or the hook would have nothing
    // to drive.
    battle_.emplace(BattleScript{}, BattleBot::Named(options_.bot), false);
    battle_->Begin();
    engine_.scenes().loadNow("BattleStage");
    for (std::uint64_t f = 0; f < kBattleFrames && !battle_->ended(engine_); ++f) engine_.run(1);
    nlohmann::json report = battle_->Report(engine_);
    report["formation"] = formation;
    // Only after the report is taken, since the report comes from this object.
    battle_.reset();
    return report;
}

nlohmann::json Campaign::Play(std::ostream& progress) {
    Config::SetPlaceNo(options_.place);
    nlohmann::json stages = nlohmann::json::array();
    nlohmann::json stoppedAt = nullptr;
    std::int32_t won = 0;
    double battleSeconds = 0.0;
    const auto started = std::chrono::steady_clock::now();
    for (std::int32_t stage = 1; stage <= options_.lastStage; ++stage) {
        nlohmann::json report;
        std::int32_t tries = 0;
        std::int64_t score = 0;
        std::string formation;
        // maxTries must be at least 1: with no battle played, report stays null and value() below
        // throws.
        while (tries < options_.maxTries) {
            ++tries;
            report = Battle(stage);
            formation = report.value("formation", "");
            // An error ends the tries at once; the try is counted, but adds no score or seconds.
            if (report.contains("error")) break;
            score += report.value("expPoint", 0);
            battleSeconds += report.value("elapsed", 0.0);
            if (report.value("outcome", "") == "win") break;
        }
        const bool win = report.value("outcome", "") == "win";
        // Score sums all tries, while winSeconds and lifeLeft come from the last: a loss worth 40,
        // then a win worth 100, gives tries 2 and score 140.
        stages.push_back({{"stage", stage},
                          {"tries", tries},
                          {"outcome", report.value("outcome", "error")},
                          {"winSeconds", win ? nlohmann::json(report.value("elapsed", 0.0)) : nlohmann::json(nullptr)},
                          {"score", score},
                          {"formation", formation},
                          {"lifeLeft", report.value("playerLife", 0.0)}});
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        char line[160];
        std::snprintf(line, sizeof line, "place %d stage %3d/%d: %-5s after %d %s, %6.1f s; %5.1f s wall",
                      options_.place, stage, options_.lastStage, report.value("outcome", "error").c_str(), tries,
                      tries == 1 ? "try" : "tries", report.value("elapsed", 0.0), wall.count());
        progress << line << std::endl;
        if (!win) {
            stoppedAt = stage;
            break;
        }
        ++won;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    // Read after the last battle, leaving out units for which the bot has no role.
    nlohmann::json roster = nlohmann::json::array();
    for (const auto& code : Config::GetSelectableUnitList(options_.place))
        if (BattleBot::RoleOf(code) != BattleBot::Role::None) roster.push_back(code);
    return {{"roster", roster},
            {"place", options_.place},
            {"bot", options_.bot},
            {"stages", stages},
            {"won", won},
            {"stoppedAt", stoppedAt},
            {"battleSeconds", battleSeconds},
            {"wallSeconds", wall.count()},
            {"scoreSpent", planner_.spent()}};
}

}  // namespace Com::Quenby::Ostral
