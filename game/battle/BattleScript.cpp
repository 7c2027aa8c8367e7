/*
 * Reads timed player actions from text, plays them against a running battle, and sums up a battle
 * as JSON. Parse turns each line into one action, or into several for a repeat, and sorts them by
 * time. Step then walks that list with next_, which only moves forward, and Run passes each due
 * action to BattleInput. Step has to come before the frame it prepares, because it works with that
 * frame's time.
 */
#include "game/battle/BattleScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral {

namespace {

// Reads just the operands its verb needs and leaves the rest of the stream to the caller. Each
// failed read throws with `where` in front.
BattleScript::Action ParseAction(std::istringstream& in, const std::string& where) {
    BattleScript::Action a;
    std::string verb;
    if (!(in >> a.time >> verb)) throw std::runtime_error(where + ": expected TIME ACTION");
    if (verb == "tap") {
        a.kind = BattleScript::Action::Kind::Tap;
        if (!(in >> a.slot) || a.slot < 1 || a.slot > Const::NumOfAvailableUnits)
            throw std::runtime_error(where + ": tap needs a slot from 1 to 5");
    } else if (verb == "summon") {
        a.kind = BattleScript::Action::Kind::Summon;
        // Only the length is tested here; a code that no button shows is found out in Run, where
        // the action does nothing.
        if (!(in >> a.unitCode) || a.unitCode.size() != 5) throw std::runtime_error(where + ": summon needs a unit code");
    } else if (verb == "levelup") {
        a.kind = BattleScript::Action::Kind::LevelUp;
    } else if (verb == "rush") {
        a.kind = BattleScript::Action::Kind::Rush;
    } else if (verb == "drag") {
        a.kind = BattleScript::Action::Kind::Drag;
        if (!(in >> a.x1 >> a.x2)) throw std::runtime_error(where + ": drag needs X1 X2");
    } else {
        throw std::runtime_error(where + ": unknown action '" + verb + "'");
    }
    return a;
}

}  // namespace

BattleScript BattleScript::Parse(std::istream& in, const std::string& name) {
    BattleScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The comment is cut before the blank test, so a line holding only a comment is skipped,
        // yet it still counts in the line number.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = name + ":" + std::to_string(number);
        std::istringstream words(line);
        double time = 0.0;
        std::string verb;
        // A second stream looks at the verb so that `words` still stands at the start for
        // ParseAction. If the time is not a number the verb stays empty, and ParseAction reports
        // the error.
        std::istringstream peek(line);
        peek >> time >> verb;
        if (verb == "repeat") {
            int count = 0;
            double every = 0.0;
            std::string dummy;
            words >> time >> dummy >> count >> every;
            if (!words || count < 1 || every < 0.0) throw std::runtime_error(where + ": repeat needs N EVERY ACTION");
            std::string rest;
            std::getline(words, rest);
            // ParseAction expects a time first, so a 0 is put in front and replaced in the loop. A
            // repeat inside a repeat fails here as an unknown action.
            std::istringstream action("0 " + rest);
            Action a = ParseAction(action, where);
            for (int i = 0; i < count; ++i) {
                // "2 repeat 3 1.5 tap 1" gives taps at 2, 3.5 and 5 seconds.
                a.time = time + every * i;
                script.actions_.push_back(a);
            }
            continue;
        }
        Action a = ParseAction(words, where);
        std::string extra;
        if (words >> extra) throw std::runtime_error(where + ": unexpected '" + extra + "'");
        script.actions_.push_back(a);
    }
    // Step stops at the first action that is not due, so the list must be in time order. The
    // stable sort keeps file order for equal times.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    return script;
}

BattleScript BattleScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script " + path);
    return Parse(in, path);
}

void BattleScript::Run(StageCtrl& ctrl, const Action& a) {
    const engine::GameObject* target = nullptr;
    switch (a.kind) {
        case Action::Kind::Tap:
        case Action::Kind::Summon: {
            BattleUnit* b = a.kind == Action::Kind::Tap ? BattleInput::SummonButton(ctrl, a.slot - 1)
                                                        : BattleInput::SummonButton(ctrl, a.unitCode);
            // Without a matching button the target stays null and nothing is sent, though Step has
            // already counted the action as done.
            if (b) target = &b->gameObject();
            break;
        }
        case Action::Kind::LevelUp: target = BattleInput::LevelUpButton(ctrl); break;
        case Action::Kind::Rush: target = BattleInput::RushButton(ctrl); break;
        case Action::Kind::Drag: input_.Drag(ctrl, a.x1, a.x2); return;
    }
    if (target) BattleInput::Tap(ctrl, *target);
}

// The running drag moves before new actions start, so a drag begun in this call sends only its
// press now and its first move on the next call.
void BattleScript::Step(engine::Engine& engine, StageCtrl& ctrl) {
    // A running drag moves one step per frame and lets go after the last.
    input_.Step(ctrl);
    if (next_ >= actions_.size()) return;
    // The frame about to run has this battle time.
    const double t = engine.time().time() + engine.time().deltaTime() - ctrl.elapsedTime;
    // The small margin keeps rounding from delaying an action by a frame. With the clock at 10, a
    // step of 0.02 and elapsedTime at 4, t is 6.02 and an action set for 6 runs.
    while (next_ < actions_.size() && actions_[next_].time <= t + 1e-9) {
        ++done_;
        Run(ctrl, actions_[next_]);
        ++next_;
    }
}

nlohmann::json BattleReport(engine::Engine& engine, const StageCtrl& ctrl, std::uint64_t seed,
                            std::uint64_t frames) {
    int allies = 0, enemies = 0;
    for (auto* o : ctrl.scene().objects()) {
        // Only active objects with a UnatB are counted, and those with neither tag fall out of
        // both totals.
        if (!o->activeInHierarchy() || !o->getComponent<Unit::UnatB>()) continue;
        if (o->compareTag(Const::TagAlly)) ++allies;
        else if (o->compareTag(Const::TagEnemy)) ++enemies;
    }
    nlohmann::json j;
    j["stage"] = ctrl.stageNo;
    j["seed"] = seed;
    j["frames"] = frames;
    // A battle that never started has no clock.
    j["elapsed"] = ctrl.setUpError().empty() ? engine.time().time() - ctrl.elapsedTime : 0.0;
    j["isEpilogue"] = ctrl.isEpilogue;
    j["summonPoint"] = ctrl.summonPoint;
    j["summonPointIndex"] = ctrl.summonPointIndex;
    j["maxSummonPoint"] = ctrl.maxSummonPoint;
    j["timeBonus"] = ctrl.timeBonus;
    j["destroyPoint"] = ctrl.destroyPoint;
    j["allies"] = allies;
    j["enemies"] = enemies;
    if (!ctrl.setUpError().empty()) j["error"] = ctrl.setUpError();
    return j;
}

}  // namespace Com::Quenby::Ostral
