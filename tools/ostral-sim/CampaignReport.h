#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral {

// The files of a campaign's report and the figures that prove its balance.
class CampaignReport {
public:
    // Jumps of the median win time: a stage whose win time is more than
    // kJumpFactor times the median of the kJumpWindow stages before it.
    static constexpr double kJumpFactor = 1.5;
    static constexpr int kJumpWindow = 5;
    static constexpr int kMostTries = 3;

    // The checks of a Campaign::Play result: `allWon` (every stage played
    // was won within kMostTries tries), `maxTries`, `jumps` (stages whose win
    // time jumps), `unitsNeverInAWin` (roster units in no winning
    // formation), `winSeconds` (min, median and max) and `ok` (all of them
    // hold).
    static nlohmann::json Checks(const nlohmann::json& campaign);

    // Writes campaign-P.json (the result with its checks), campaign-P.csv
    // (one row per stage) and the plots campaign-P-wintime.png and
    // campaign-P-tries.png into `dir`, which is made when missing. Throws
    // std::runtime_error naming a file that cannot be written.
    static void Write(const nlohmann::json& campaign, const std::filesystem::path& dir);

private:
    // A bar chart of one value per stage, 0 at the bottom to `top`; a null
    // value leaves its bar out and marks the stage red along the bottom.
    static void Plot(const nlohmann::json& stages, const char* key, double top, const std::filesystem::path& file);
};

}  // namespace Com::Quenby::Ostral
