#include "game/battle/BattleBot.h"

#include "engine/Engine.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"

namespace Com::Quenby::Ostral {

namespace {
constexpr double kThinkEvery = 0.5;
constexpr double kRushEvery = 5.0;
}  // namespace

std::vector<std::string> BattleBot::Names() { return {"basic", "rusher", "steady", "turtle"}; }

std::optional<BattleBot> BattleBot::Named(std::string_view name) {
    if (name == "basic") return BattleBot("basic", 40.0);
    if (name == "rusher") return BattleBot("rusher", 40.0);
    if (name == "steady") return BattleBot("steady", 100.0);
    if (name == "turtle") return BattleBot("turtle", -1.0);
    return std::nullopt;
}

bool BattleBot::Summon(StageCtrl& ctrl) {
    const std::string place = Config::GetPlaceNoToString();
    for (std::size_t i = 0; i < formation_.size(); ++i) {
        const std::string& code = formation_[i];
        if (code == Const::NonSelectUnitCode) continue;
        // A destroyed unit gives its summon back, so what may be fielded is
        // the per-battle count less the units of that kind alive now.
        std::string name = "unat" + code + Const::Vari00;
        if (ctrl.objectPool && ctrl.objectPool->CountUnit(name, Const::TagAlly) >= Config::GetMaxNumOfSummons(place, code))
            continue;
        if (!ctrl.SubtractSummonPoint(Config::GetSummonCost(code))) continue;
        ctrl.AddAllyUnit(code);
        ++summons_;
        return true;
    }
    return false;
}

void BattleBot::Step(StageCtrl& ctrl) {
    if (ctrl.isEpilogue) return;
    if (formation_.empty()) {
        formation_ = Config::GetAvailableUnitList();
    }
    const double t = ctrl.engine().time().time() - ctrl.elapsedTime;
    if (t < nextThink_) return;
    nextThink_ = t + kThinkEvery;
    if (!Summon(ctrl) && ctrl.CanUpIncPoint()) {
        ctrl.LevelUpSummonPoint();
        ++levelUps_;
    }
    if (rushAt_ >= 0.0 && t >= rushAt_ && t >= nextRush_) {
        ctrl.Rush(Const::TagAlly);
        ++rushes_;
        nextRush_ = t + kRushEvery;
    }
}

}  // namespace Com::Quenby::Ostral
