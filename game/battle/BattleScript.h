#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "game/battle/BattleInput.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

class StageCtrl;

// Timed player actions on one screen, for runs played by a script (ostral
// --script, ostral-sim, tests, benchmarks). They are played as the player
// plays: taps, drags and typing sent through the engine's input routing
// (BattleInput) at the objects' places on the screen, so each button decides
// what its tap does. A whole script file, with one list per screen, is a
// SceneScript; this is one of its lists.
//
// One action per line; blank lines and text after '#' are ignored. TIME is
// in seconds since the screen started (on "BattleStage", battle seconds); an
// action runs in the first frame whose time has reached it, actions of one
// frame in file order:
//
//   TIME tap SLOT        tap the summon button of slot SLOT (1-5)
//   TIME summon CODE     tap the first summon button showing that unit code
//   TIME levelup         tap the level-up button
//   TIME rush            tap the rush button
//   TIME drag X1 X2      drag the battle field from screen x X1 to X2 (pixels
//                        of the 1280 x 720 reference screen, at mid-height)
//   TIME press NAME      tap the centre of the active object named NAME
//   TIME click X Y       tap at reference pixels X Y
//   TIME drag FROM TO    drag between two ends, each an object name or X,Y
//                        reference pixels
//   TIME type TEXT       type TEXT (the rest of the line) into the focused
//                        text field
//   TIME key NAME        press a key of the focused text field: Backspace, Return
//   TIME quit            end the run
//   TIME repeat N EVERY ACTION...   the action N times, EVERY seconds apart
//
// A repeat asks for at most kMaxRepeat actions, a whole list for at most
// kMaxActions (repetitions each count).
//
// Drags take kDragSteps frames. A line that does not parse is an error
// naming the file and line; an action that cannot act when its time comes (no
// such object on the screen, no battle, no focused field) is recorded in
// errors() and the run goes on.
class BattleScript {
public:
    // The largest N of a repeat: a run of a few minutes never needs more,
    // and each repetition is expanded only when it is due.
    static constexpr std::int64_t kMaxRepeat = 100000;
    // The most actions one list may run in all (repetitions each count), so
    // that what a script asks for at once fits in time and memory.
    static constexpr std::int64_t kMaxActions = 2 * kMaxRepeat;

    // One end of a drag: an object by name, else a reference-screen point.
    struct Point {
        std::string object;
        engine::Vec2 at;
    };
    struct Action {
        enum class Kind { Tap, Summon, LevelUp, Rush, Drag, Press, Click, DragTo, Type, Key, Quit };
        double time = 0.0;
        // repeat: `count` times, `every` seconds apart
        int count = 1;
        double every = 0.0;
        Kind kind = Kind::Tap;
        int slot = 0;
        std::string text;  // unit code, object name, typed text or key
        float x1 = 0.0f, x2 = 0.0f;
        Point from, to;  // click: from.at; drag FROM TO: both
        int line = 0;
        std::string source;  // the line as written, for error reports
    };
    struct Error {
        int line = 0;
        std::string action;
        std::string message;
    };

    // Parses a list without sections; std::runtime_error naming `name` and
    // the line when one does not parse.
    static BattleScript Parse(std::istream& in, const std::string& name);
    // One line (comment removed, not blank) into this list; `where` names
    // the file and line in the error.
    void AddLine(const std::string& line, int number, const std::string& where);

    // Runs the battle actions that are due at the battle's clock; call once
    // before every frame of the battle.
    void Step(engine::Engine& engine, StageCtrl& ctrl);
    // Runs the actions due at `seconds` since the screen started; call once
    // before every frame of the screen.
    void Step(engine::Scene& scene, double seconds);

    bool empty() const { return actions_.empty(); }
    // Actions run so far (repetitions each count).
    int done() const { return done_; }
    bool quitAsked() const { return quit_; }
    const std::vector<Error>& errors() const { return errors_; }

private:
    // The time of repetition `n` of an action.
    static double TimeOf(const Action& a, int n) { return a.time + a.every * n; }
    void Run(engine::Scene& scene, const Action& a);
    // What kept the action from acting, or empty when it acted.
    std::string Act(engine::Scene& scene, const Action& a);
    std::string ActInBattle(engine::Scene& scene, const Action& a);

    std::vector<Action> actions_;  // in file order
    std::vector<int> ran_;         // repetitions run, per action
    std::int64_t asked_ = 0;       // actions the list runs in all
    // The next repetition of every action with some left, as (time, index):
    // the top is the earliest, the first in file order on a tie, so
    // repetitions interleave as if written out one per line.
    using Due = std::pair<double, std::size_t>;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
    int done_ = 0;
    bool quit_ = false;
    std::vector<Error> errors_;
    BattleInput input_;
};

// What one battle came to, as ostral-sim prints it.
nlohmann::json BattleReport(engine::Engine& engine, const StageCtrl& ctrl, std::uint64_t seed, std::uint64_t frames);

}  // namespace Com::Quenby::Ostral
