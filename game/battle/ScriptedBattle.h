#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/battle/BattleBot.h"
#include "game/battle/BattleOutcome.h"
#include "game/battle/BattleScript.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

class StageCtrl;

// Plays the player's part of a "BattleStage" battle from a script and, after
// its actions of each frame, a bot: before every frame of Engine::run once
// attached. It follows the first battle scene it meets and lets go of it when
// the player leaves it. With `stopAtEnd` the run stops once the battle has
// ended (or could not be set up), for headless reports.
class ScriptedBattle {
public:
    ScriptedBattle(BattleScript script, std::optional<BattleBot> bot, bool stopAtEnd);

    // With the profile bound and before the battle starts (the report tells
    // what the battle changed in the profile): Begin, then BeforeFrame
    // before every frame of the engine's run.
    void Attach(engine::Engine& engine);
    // Reads the profile the report compares with.
    void Begin() { before_ = BattleOutcome::Read(); }
    void BeforeFrame(engine::Engine& engine);

    // The battle's controller while its scene is the current one.
    StageCtrl* Ctrl(engine::Engine& engine) const;
    // Frames of the battle run so far, its set-up frame included.
    std::uint64_t frames() const { return frames_; }
    const BattleScript& script() const { return script_; }
    // Whether the battle has ended (or could not be set up).
    bool ended(engine::Engine& engine) const;

    // The one-line report: BattleReport, the script actions run, the outcome
    // (BattleOutcome), the result upload as recorded by a headless HTTP client
    // (without its wall-clock time, so a seed replays the same report) and the
    // bot's counts. An "error" member when the battle never ran.
    nlohmann::json Report(engine::Engine& engine) const;

private:
    BattleScript script_;
    std::optional<BattleBot> bot_;
    bool stopAtEnd_;
    BattleOutcome::Profile before_;
    const engine::Scene* battle_ = nullptr;
    bool finished_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace Com::Quenby::Ostral
