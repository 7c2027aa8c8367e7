/*
 * Turns a battle controller's state into a JSON report. The caller takes a snapshot with Read
 * before the battle and hands it to Report, which reads the profile again and derives the gained
 * score and the released unit from the difference. Both reads use the place number current at that
 * moment, so the counters compare only while the place stays the same.
 */
#include "game/battle/BattleOutcome.h"

#include "engine/GameObject.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/unit/UnatA.h"

namespace Com::Quenby::Ostral {

namespace {

// A base that is null or has no Unat reads as life 0, so the report still gets a number.
float LifeOf(const engine::GameObject* base) {
    const auto* u = base ? base->getComponent<Unit::Unat>() : nullptr;
    return u ? u->lifePoint : 0.0f;
}

}  // namespace

BattleOutcome::Profile BattleOutcome::Read() {
    std::uint8_t place = Config::GetPlaceNo();
    return {Config::GetAccumulateScore(), Config::GetMaxPlayStageNo(place), Config::GetVictoryNumOfTimes(place)};
}

const char* BattleOutcome::Outcome(const StageCtrl& ctrl) {
    if (!ctrl.isEpilogue) return "running";
    if (Unit::UnatA::IsDown(ctrl.player)) return "loss";
    if (Unit::UnatA::IsDown(ctrl.boss)) return "win";
    return "draw";
}

nlohmann::json BattleOutcome::Report(const StageCtrl& ctrl, const Profile& before) {
    Profile after = Read();
    nlohmann::json j;
    j["outcome"] = Outcome(ctrl);
    j["expPoint"] = ctrl.expPoint;
    j["destroyPoint"] = ctrl.destroyPoint;
    j["timeBonus"] = ctrl.timeBonus;
    j["playerLife"] = LifeOf(ctrl.player);
    j["bossLife"] = LifeOf(ctrl.boss);
    // Named even when the roster or the hired list held the unit already.
    std::optional<std::string> released;
    // A rise from 2 to 3 wins looks up the unit for win 3; with no rise releasedUnit stays null.
    if (after.victoryNumOfTimes > before.victoryNumOfTimes)
        released = Config::GetReleaseUnitCode(Config::GetPlaceNo(), after.victoryNumOfTimes);
    j["profile"] = {{"accScore", after.accScore},
                    {"accScoreGained", after.accScore - before.accScore},
                    {"maxPlayStageNo", after.maxPlayStageNo},
                    {"releasedUnit", released ? nlohmann::json(*released) : nlohmann::json()}};
    return j;
}

}  // namespace Com::Quenby::Ostral
