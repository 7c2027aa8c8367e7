#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

class StageCtrl;

// Timed player actions for headless battles (ostral-sim, tests, benchmarks).
//
// Text, one action per line; blank lines and text after '#' are ignored.
// TIME is in battle seconds; an action runs in the first frame whose battle
// time has reached it, actions of one frame in file order:
//
//   TIME tap SLOT      summon the formation's unit in slot SLOT (1-5) if the
//                      summon points pay its summon cost
//   TIME summon CODE   the same for a unit code instead of a slot
//   TIME levelup       raise the summon-point level if it can be raised
//   TIME rush          send every ally unit into attack mode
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

    // Runs the actions that are due; call once before every frame.
    void Step(engine::Engine& engine, StageCtrl& ctrl);
    // Actions run so far and of them those that did something.
    int done() const { return done_; }
    int effective() const { return effective_; }
    const std::vector<Action>& actions() const { return actions_; }

private:
    bool Run(engine::Engine& engine, StageCtrl& ctrl, const Action& a);
    bool SummonUnit(StageCtrl& ctrl, const std::string& unitCode);

    std::vector<Action> actions_;  // sorted by time, stable
    std::size_t next_ = 0;
    int done_ = 0;
    int effective_ = 0;
    // Pointer steps still to send for a running drag.
    std::vector<float> dragSteps_;
};

// What one battle came to, as ostral-sim prints it.
nlohmann::json BattleReport(engine::Engine& engine, const StageCtrl& ctrl, std::uint64_t seed,
                            std::uint64_t frames);

}  // namespace Com::Quenby::Ostral
