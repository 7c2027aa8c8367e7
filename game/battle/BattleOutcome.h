#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral {

class StageCtrl;

// What a battle came to for the player: its outcome and score, both bases'
// life, and what it changed in the profile. For headless reports (ostral-sim).
class BattleOutcome {
public:
    // The profile items a battle changes, read before it starts.
    struct Profile {
        std::int32_t accScore = 0;
        std::int32_t maxPlayStageNo = 0;
        // A first win raises it; the unit it releases comes from the release list.
        std::int32_t victoryNumOfTimes = 0;
    };
    static Profile Read();

    // "win", "loss" or "draw" by the bases' life once ended (the player's base
    // tested first), "running" before.
    static const char* Outcome(const StageCtrl& ctrl);

    // {outcome, expPoint, destroyPoint, timeBonus, playerLife, bossLife,
    //  profile: {accScore, accScoreGained, maxPlayStageNo, releasedUnit}}
    static nlohmann::json Report(const StageCtrl& ctrl, const Profile& before);
};

}  // namespace Com::Quenby::Ostral
