#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/BattleInput.h"

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

class StageCtrl;

// Timed player actions for battles played by a script (ostral --script,
// ostral-sim, tests, benchmarks). They are played as the player plays: taps
// on the battle's buttons and drags of the field, through the input routing
// (BattleInput), so each button decides what its tap does.
//
// Text, one action per line; blank lines and text after '#' are ignored.
// TIME is in battle seconds; an action runs in the first frame whose battle
// time has reached it, actions of one frame in file order:
//
//   TIME tap SLOT      tap the summon button of slot SLOT (1-5): it summons
//                      when the points pay its cost and it has summons left
//   TIME summon CODE   tap the first summon button showing that unit code
//   TIME levelup       tap the level-up button
//   TIME rush          tap the rush button
//   TIME drag X1 X2    drag the field from screen x X1 to X2 (pixels of the
//                      1280 x 720 reference screen, at mid-height), one
//                      pointer step per frame
//   TIME repeat N EVERY ACTION...   the action N times, EVERY seconds apart
//
// A line that does not parse is an error naming the file and line.
class BattleScript {
public:
    struct Action {
        enum class Kind { Tap, Summon, LevelUp, Rush, Drag };
        double time = 0.0;
        Kind kind = Kind::Tap;
        int slot = 0;
        std::string unitCode;
        float x1 = 0.0f, x2 = 0.0f;
    };

    static BattleScript Parse(std::istream& in, const std::string& name);
    // Reads and parses a script file; std::runtime_error naming the file (and
    // line) when it cannot be read or does not parse.
    static BattleScript Load(const std::string& path);

    // Runs the actions that are due; call once before every frame.
    void Step(engine::Engine& engine, StageCtrl& ctrl);
    // Actions run so far.
    int done() const { return done_; }
    const std::vector<Action>& actions() const { return actions_; }

private:
    void Run(StageCtrl& ctrl, const Action& a);

    std::vector<Action> actions_;  // sorted by time, stable
    std::size_t next_ = 0;
    int done_ = 0;
    BattleInput input_;
};

// What one battle came to, as ostral-sim prints it.
nlohmann::json BattleReport(engine::Engine& engine, const StageCtrl& ctrl, std::uint64_t seed,
                            std::uint64_t frames);

}  // namespace Com::Quenby::Ostral
