/*
 * Plays a battle by tapping its buttons on a half-second clock. Step() works out the battle time
 * and then either hands over to the planner or runs the simple order of summon, else level up,
 * then rush. Both ways share the rush timer and the tap counters. Taps are only queued as input,
 * so the counters tell what was tapped, not what the battle made of it.
 */
#include "game/battle/BattleBot.h"

#include <algorithm>
#include <climits>

#include "engine/Engine.h"
#include "game/battle/BattleInput.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"

namespace Com::Quenby::Ostral {

namespace {
constexpr double kThinkEvery = 0.5;
constexpr double kRushEvery = 5.0;
// The planner raises the level up to this index once kEarlyGuard units stand.
constexpr std::int32_t kEarlyLevel = 2;
constexpr std::int32_t kEarlyGuard = 2;
// It rushes from this time once this many of its units stand, and from
// kRushAlways on in any case.
constexpr double kRushFrom = 30.0;
constexpr std::int32_t kRushCrowd = 5;
constexpr double kRushAlways = 90.0;
// Parameters that set a unit's role apart: reach in scene units, life.
constexpr float kRangedReach = 3.0f;
constexpr float kTankLife = 600.0f;
}  // namespace

std::vector<std::string> BattleBot::Names() { return {"basic", "rusher", "steady", "turtle", "planner"}; }

// The first matching test wins, so their order matters: a unit without damage is a Converter
// whatever its life, and one with 700 life and a reach of 4 is a Tank, not Ranged. Melee is what
// remains, a reach from 1 up to but not including 3.
BattleBot::Role BattleBot::RoleOf(std::string_view unitCode) {
    if (Config::GetSummonCost(unitCode) == INT32_MAX) return Role::None;
    const float damage = Config::GetWeaponDamagePoint(unitCode, true);
    if (damage <= 0.0f) return Role::Converter;
    if (Config::GetLifePoint(unitCode, true) >= kTankLife) return Role::Tank;
    const float reach = Config::GetAttackRange(unitCode);
    if (reach >= kRangedReach) return Role::Ranged;
    if (reach < 1.0f) return Role::Area;
    return Role::Melee;
}

const char* BattleBot::RoleName(Role role) {
    switch (role) {
        case Role::Melee:
            return "melee";
        case Role::Tank:
            return "tank";
        case Role::Ranged:
            return "ranged";
        case Role::Area:
            return "area";
        case Role::Converter:
            return "converter";
        case Role::None:
            break;
    }
    return "none";
}

double BattleBot::Weight(Role role) {
    switch (role) {
        case Role::Melee:
            return 3.0;
        case Role::Ranged:
            return 3.0;
        case Role::Tank:
            return 2.0;
        case Role::Area:
            return 1.0;
        case Role::Converter:
            return 1.0;
        case Role::None:
            break;
    }
    return 0.0;
}

// The names have to agree with the list in Names(). An unknown name gives nullopt, and a negative
// rush time switches off the rush test in Step().
std::optional<BattleBot> BattleBot::Named(std::string_view name) {
    if (name == "basic") return BattleBot("basic", 40.0);
    if (name == "rusher") return BattleBot("rusher", 40.0);
    if (name == "steady") return BattleBot("steady", 100.0);
    if (name == "turtle") return BattleBot("turtle", -1.0);
    if (name == "planner") return BattleBot("planner", kRushAlways, true);
    return std::nullopt;
}

// Sends at most one summon a call. Slots are tried in order, so a later slot gets its turn only
// when none before it could be tapped.
bool BattleBot::Summon(StageCtrl& ctrl) {
    for (int slot = 0; slot < Const::NumOfAvailableUnits; ++slot) {
        BattleUnit* b = BattleInput::SummonButton(ctrl, slot);
        if (!b || !b->CanEntry() || !BattleInput::Tap(ctrl, b->gameObject())) continue;
        ++summons_;
        return true;
    }
    return false;
}

// The counter moves only when a tap was really sent; a missing button or a scene without a camera
// leaves it as it was.
bool BattleBot::Tap(StageCtrl& ctrl, engine::GameObject* button, int& count) {
    if (!button || !BattleInput::Tap(ctrl, *button)) return false;
    ++count;
    return true;
}

void BattleBot::StepPlanner(StageCtrl& ctrl, double t) {
    // The unit the field lacks most for its role's weight; the points are
    // saved for it unless it costs more than the points can ever hold.
    BattleUnit* best = nullptr;
    double bestNeed = 0.0;
    std::int32_t standing = 0, left = 0;
    for (int slot = 0; slot < Const::NumOfAvailableUnits; ++slot) {
        BattleUnit* b = BattleInput::SummonButton(ctrl, slot);
        if (!b) continue;
        const Role role = RoleOf(b->GetUnitCode());
        if (role == Role::None) continue;
        // Units on the field are counted by an object name built from the unit code, together with
        // the ally tag; without a pool the count is 0.
        const std::int32_t onField =
            ctrl.objectPool ? ctrl.objectPool->CountUnit("unat" + b->GetUnitCode() + "00", Const::TagAlly) : 0;
        // Added before the check below, so units that can no longer be sent still count towards
        // the crowd and the early guard.
        standing += onField;
        left += std::max(b->numOfSummon, 0);
        if (b->numOfSummon <= 0 || static_cast<float>(b->summonCost) > ctrl.maxSummonPoint) continue;
        // Example: a melee unit (weight 3) with two on the field needs 3 / 3 = 1, a tank (weight
        // 2) with none needs 2 / 1 = 2, so the tank is next. Once it stands, both need 1 and the
        // cheaper one wins.
        const double need = Weight(role) / (1.0 + onField);
        if (!best || need > bestNeed || (need == bestNeed && b->summonCost < best->summonCost)) {
            best = b;
            bestNeed = need;
        }
    }
    // Raising the level early pays once a couple of units hold the line.
    if (ctrl.summonPointIndex < kEarlyLevel && standing >= kEarlyGuard && ctrl.CanUpIncPoint())
        Tap(ctrl, BattleInput::LevelUpButton(ctrl), levelUps_);
    else if (best && best->CanEntry())
        Tap(ctrl, &best->gameObject(), summons_);
    else if (!best && ctrl.CanUpIncPoint())
        Tap(ctrl, BattleInput::LevelUpButton(ctrl), levelUps_);
    // Everyone it could send stands on the field: waiting adds nothing.
    const bool crowd = standing >= kRushCrowd || (left == 0 && standing > 0);
    // With five units standing at 31 s it rushes then, and not again before 36 s. With two
    // standing and more left to send it holds back until 90 s.
    if (t >= nextRush_ && ((t >= kRushFrom && crowd) || t >= kRushAlways)) {
        Tap(ctrl, BattleInput::RushButton(ctrl), rushes_);
        nextRush_ = t + kRushEvery;
    }
}

void BattleBot::Step(StageCtrl& ctrl) {
    if (ctrl.isEpilogue) return;
    // The subtraction uses elapsedTime as a starting moment: engine time 50 with 12 stored there
    // gives 38 battle seconds.
    const double t = ctrl.engine().time().time() - ctrl.elapsedTime;
    if (t < nextThink_) return;
    // Counted from now rather than from the last mark, so a long frame is not followed by a burst
    // of catch-up decisions.
    nextThink_ = t + kThinkEvery;
    if (planner_) {
        StepPlanner(ctrl, t);
        return;
    }
    // The level is considered only when no summon was tapped, so summoning comes first for the
    // points.
    if (!Summon(ctrl) && ctrl.CanUpIncPoint()) {
        if (auto* button = BattleInput::LevelUpButton(ctrl); button && BattleInput::Tap(ctrl, *button)) ++levelUps_;
    }
    // Tested apart from the summon, so one step can tap a summon button and the rush button.
    if (rushAt_ >= 0.0 && t >= rushAt_ && t >= nextRush_) {
        if (auto* button = BattleInput::RushButton(ctrl); button && BattleInput::Tap(ctrl, *button)) ++rushes_;
        nextRush_ = t + kRushEvery;
    }
}

}  // namespace Com::Quenby::Ostral
