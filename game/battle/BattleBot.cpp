/*
 * Plays a battle by tapping its buttons: at most once per half second, Step() tries one summon,
 * turns to the level-up button only if no summon went through, and then checks separately whether
 * a rush is due.
 */
#include "game/battle/BattleBot.h"

#include "engine/Engine.h"
#include "game/battle/BattleInput.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"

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
    for (int slot = 0; slot < Const::NumOfAvailableUnits; ++slot) {
        BattleUnit* b = BattleInput::SummonButton(ctrl, slot);
        if (!b || !b->CanEntry() || !BattleInput::Tap(ctrl, b->gameObject())) continue;
        ++summons_;
        return true;
    }
    return false;
}

void BattleBot::Step(StageCtrl& ctrl) {
    if (ctrl.isEpilogue) return;
    // ctrl.elapsedTime serves here as a starting moment: subtracting it turns engine time into the
    // battle seconds that rushAt_ uses.
    const double t = ctrl.engine().time().time() - ctrl.elapsedTime;
    if (t < nextThink_) return;
    nextThink_ = t + kThinkEvery;
    if (!Summon(ctrl) && ctrl.CanUpIncPoint()) {
        if (auto* button = BattleInput::LevelUpButton(ctrl); button && BattleInput::Tap(ctrl, *button)) ++levelUps_;
    }
    if (rushAt_ >= 0.0 && t >= rushAt_ && t >= nextRush_) {
        if (auto* button = BattleInput::RushButton(ctrl); button && BattleInput::Tap(ctrl, *button)) ++rushes_;
        // Moved on even when the tap failed, so a bot that rushes at 40 s next tries at about 45 s
        // either way.
        nextRush_ = t + kRushEvery;
    }
}

}  // namespace Com::Quenby::Ostral
