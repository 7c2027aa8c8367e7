#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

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
//   "planner" summons a mix of its formation by role and cost (UnitRole):
//             of the units it can still send, the one whose role is least
//             represented on the field for its weight, saving the points for
//             it rather than sending a cheaper one; it raises the level twice
//             at most, when it can pay and two of its units stand, and rushes
//             from 30 s once five of its units stand (or all it can send),
//             from 90 s every few seconds in any case. In a campaign,
//             ostral-sim's FormationPlanner shops for it before each battle.
class BattleBot {
public:
    // What a unit does on the field, read from its parameters.
    enum class Role { Melee, Tank, Ranged, Area, Converter, None };

    static std::optional<BattleBot> Named(std::string_view name);
    static std::vector<std::string> Names();
    // None for a unit without parameters (it can never be summoned).
    static Role RoleOf(std::string_view unitCode);
    static const char* RoleName(Role role);
    // How many of a role the planner wants on the field against one melee unit.
    static double Weight(Role role);

    // Call once before every frame.
    void Step(StageCtrl& ctrl);

    const std::string& name() const { return name_; }
    // Taps on summon buttons that allowed them when tapped.
    int summons() const { return summons_; }
    int levelUps() const { return levelUps_; }
    int rushes() const { return rushes_; }

private:
    BattleBot(std::string name, double rushAt, bool planner = false)
        : name_(std::move(name)), rushAt_(rushAt), planner_(planner) {}
    bool Summon(StageCtrl& ctrl);
    void StepPlanner(StageCtrl& ctrl, double t);
    bool Tap(StageCtrl& ctrl, engine::GameObject* button, int& count);

    std::string name_;
    double rushAt_;  // battle seconds; negative: never
    bool planner_;
    double nextThink_ = 0.0;
    double nextRush_ = 0.0;
    int summons_ = 0;
    int levelUps_ = 0;
    int rushes_ = 0;
};

}  // namespace Com::Quenby::Ostral
