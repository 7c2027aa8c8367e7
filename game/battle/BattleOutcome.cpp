/*
 * Works out how a battle ended and what it changed in the profile. Read takes a snapshot from
 * Config; the caller takes one before the battle and hands it to Report, which reads a second one
 * and reports the differences.
 */
#include "game/battle/BattleOutcome.h"

#include "engine/GameObject.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/unit/Unat.h"

namespace Com::Quenby::Ostral {

namespace {

// A base that is null or has no Unat counts as having no life, so a missing player base in an
// ended battle reads as a loss.
float LifeOf(const engine::GameObject* base) {
    const auto* u = base ? base->getComponent<Unit::Unat>() : nullptr;
    return u ? u->lifePoint : 0.0f;
}

// The first code of `after` that `before` does not list (comma-joined lists).
std::string Added(const std::string& before, const std::string& after) {
    std::size_t at = 0;
    // An empty `after` gives one empty piece, which is skipped, and the result is empty.
    while (at <= after.size()) {
        std::size_t end = after.find(',', at);
        if (end == std::string::npos) end = after.size();
        std::string code = after.substr(at, end - at);
        // The commas around both sides make only whole codes match: "12" is not found in "112,3".
        if (!code.empty() && ("," + before + ",").find("," + code + ",") == std::string::npos) return code;
        at = end + 1;
    }
    return {};
}

}  // namespace

BattleOutcome::Profile BattleOutcome::Read() {
    std::uint8_t place = Config::GetPlaceNo();
    return {Config::GetAccumulateScore(), Config::GetMaxPlayStageNo(place), Config::GetSelectableUnit(place)};
}

const char* BattleOutcome::Outcome(const StageCtrl& ctrl) {
    if (!ctrl.isEpilogue) return "running";
    if (LifeOf(ctrl.player) <= 0.0f) return "loss";
    if (LifeOf(ctrl.boss) <= 0.0f) return "win";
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
    // When nothing was added, releasedUnit is written as JSON null rather than as an empty string.
    std::string released = Added(before.selectableUnits, after.selectableUnits);
    j["profile"] = {{"accScore", after.accScore},
                    {"accScoreGained", after.accScore - before.accScore},
                    {"maxPlayStageNo", after.maxPlayStageNo},
                    {"releasedUnit", released.empty() ? nlohmann::json() : nlohmann::json(released)}};
    return j;
}

}  // namespace Com::Quenby::Ostral
