#include "game/battle/BattleScript.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/PlatformBackend.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral {

namespace {

constexpr float kScreenMidY = 360.0f;
constexpr int kDragSteps = 6;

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
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = name + ":" + std::to_string(number);
        std::istringstream words(line);
        double time = 0.0;
        std::string verb;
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
            std::istringstream action("0 " + rest);
            Action a = ParseAction(action, where);
            for (int i = 0; i < count; ++i) {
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
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    return script;
}

bool BattleScript::SummonUnit(StageCtrl& ctrl, const std::string& unitCode) {
    if (unitCode.empty() || unitCode == Const::NonSelectUnitCode) return false;
    if (!ctrl.SubtractSummonPoint(Config::GetSummonCost(unitCode))) return false;
    ctrl.AddAllyUnit(unitCode);
    return true;
}

bool BattleScript::Run(engine::Engine& engine, StageCtrl& ctrl, const Action& a) {
    switch (a.kind) {
        case Action::Kind::Tap: {
            auto formation = Config::GetAvailableUnitList();
            if (static_cast<std::size_t>(a.slot) > formation.size()) return false;
            return SummonUnit(ctrl, formation[static_cast<std::size_t>(a.slot - 1)]);
        }
        case Action::Kind::Summon:
            return SummonUnit(ctrl, a.unitCode);
        case Action::Kind::LevelUp:
            if (!ctrl.CanUpIncPoint()) return false;
            ctrl.LevelUpSummonPoint();
            return true;
        case Action::Kind::Rush:
            ctrl.Rush(Const::TagAlly);
            return true;
        case Action::Kind::Drag: {
            auto* headless = dynamic_cast<engine::HeadlessBackend*>(&engine.backend());
            if (!headless) return false;
            engine::InputEvent down;
            down.type = engine::InputEvent::Type::PointerDown;
            down.screen = {a.x1, kScreenMidY};
            headless->queue(down);
            dragSteps_.clear();
            for (int i = kDragSteps; i >= 1; --i)
                dragSteps_.push_back(a.x1 + (a.x2 - a.x1) * static_cast<float>(kDragSteps - i + 1) / kDragSteps);
            std::reverse(dragSteps_.begin(), dragSteps_.end());
            return true;
        }
    }
    return false;
}

void BattleScript::Step(engine::Engine& engine, StageCtrl& ctrl) {
    // A running drag moves one step per frame and lets go after the last.
    if (!dragSteps_.empty()) {
        if (auto* headless = dynamic_cast<engine::HeadlessBackend*>(&engine.backend())) {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::PointerMove;
            e.screen = {dragSteps_.back(), kScreenMidY};
            headless->queue(e);
            dragSteps_.pop_back();
            if (dragSteps_.empty()) {
                e.type = engine::InputEvent::Type::PointerUp;
                headless->queue(e);
            }
        }
    }
    if (next_ >= actions_.size()) return;
    // The frame about to run has this battle time.
    const double t = engine.time().time() + engine.time().deltaTime() - ctrl.elapsedTime;
    while (next_ < actions_.size() && actions_[next_].time <= t + 1e-9) {
        ++done_;
        if (Run(engine, ctrl, actions_[next_])) ++effective_;
        ++next_;
    }
}

nlohmann::json BattleReport(engine::Engine& engine, const StageCtrl& ctrl, std::uint64_t seed,
                            std::uint64_t frames) {
    int allies = 0, enemies = 0;
    for (auto* o : ctrl.scene().objects()) {
        if (!o->activeInHierarchy() || !o->getComponent<Unit::UnatB>()) continue;
        if (o->compareTag(Const::TagAlly)) ++allies;
        else if (o->compareTag(Const::TagEnemy)) ++enemies;
    }
    nlohmann::json j;
    j["stage"] = ctrl.stageNo;
    j["seed"] = seed;
    j["frames"] = frames;
    j["elapsed"] = engine.time().time() - ctrl.elapsedTime;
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
