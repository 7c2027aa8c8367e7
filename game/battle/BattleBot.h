#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Com::Quenby::Ostral {

class StageCtrl;

// A simple built-in player for headless battles (ostral-sim --bot). It plays
// through the battle's buttons (BattleInput): twice a second it taps the first
// summon button that is not grey (the points pay its cost and it has summons
// left), otherwise the level-up button when the level can be raised; from its
// rush time on it taps the rush button, again every few seconds so later
// summons join.
//
//   "basic"   rushes at 40 s (the default simple player)
//   "rusher"  rushes at 40 s
//   "steady"  rushes at 100 s
//   "turtle"  never rushes
class BattleBot {
public:
    static std::optional<BattleBot> Named(std::string_view name);
    static std::vector<std::string> Names();

    // Call once before every frame.
    void Step(StageCtrl& ctrl);

    const std::string& name() const { return name_; }
    // Taps on summon buttons that allowed them when tapped.
    int summons() const { return summons_; }
    int levelUps() const { return levelUps_; }
    int rushes() const { return rushes_; }

private:
    BattleBot(std::string name, double rushAt) : name_(std::move(name)), rushAt_(rushAt) {}
    bool Summon(StageCtrl& ctrl);

    std::string name_;
    double rushAt_;  // battle seconds; negative: never
    double nextThink_ = 0.0;
    double nextRush_ = 0.0;
    int summons_ = 0;
    int levelUps_ = 0;
    int rushes_ = 0;
};

}  // namespace Com::Quenby::Ostral
