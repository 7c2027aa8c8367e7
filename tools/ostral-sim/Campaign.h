#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FormationPlanner.h"
#include "game/battle/BattleBot.h"
#include "game/battle/ScriptedBattle.h"

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

// A place's whole campaign played as a player would, from the profile the
// engine holds (a fresh one for a first-time player): every stage in order
// through the real "BattleStage" scene, with the game's own progression (the
// battle's score and releases, hiring, reinforcing and the formation on the
// "Formation" screen). Summon stones are not spent. A stage may be tried
// `maxTries` times; a stage still not won ends the run.
class Campaign {
public:
    struct Options {
        std::uint8_t place = 1;
        std::string bot = "planner";
        std::int32_t lastStage = 100;
        std::int32_t maxTries = 3;
    };

    Campaign(engine::Engine& engine, Options options);

    // Plays the campaign, writing a progress line per stage to `progress`.
    // The result: `place`, `bot`, `stages` (per stage `stage`, `tries`,
    // `outcome` of the last try, `winSeconds` (null without a win),
    // `score` (gained over its tries), `formation`, `lifeLeft` (the
    // player's base after the last try)), `won`, `stoppedAt` (the stage that
    // was not won, or null), `battleSeconds`, `wallSeconds`, `scoreSpent`
    // and `roster` (the units of the place's roster that can be summoned,
    // at the end).
    nlohmann::json Play(std::ostream& progress);

private:
    // One battle of the current stage; its report.
    nlohmann::json Battle(std::int32_t stage);

    engine::Engine& engine_;
    Options options_;
    FormationPlanner planner_;
    std::optional<ScriptedBattle> battle_;
};

}  // namespace Com::Quenby::Ostral
