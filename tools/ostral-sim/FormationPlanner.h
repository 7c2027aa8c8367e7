#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

// The out-of-battle half of the "planner" bot: on the real "Formation"
// screen, through its components, it hires the roster units it can pay,
// picks five units that fit the coming stage's enemies, and spends the rest
// of the score on reinforcing them.
//
// A unit's worth is its role's weight (BattleBot::Weight), raised for the
// roles that answer the stage's enemies (a tank against archers and
// throwers, ranged units against tanks, an area unit against crowds of
// melee units) and for units not taken for a while, so every hired unit
// takes its turn. The formation always holds a front-line unit (melee or
// tank) and, when one is hired, a ranged one.
class FormationPlanner {
public:
    // Loads "Formation", does the shopping and leaves the formation stored;
    // `stage` is the stage about to be played.
    void Prepare(engine::Engine& engine, std::int32_t stage);

    // Score spent on hiring and on reinforcing so far.
    std::int64_t spent() const { return spent_; }

private:
    // Enemy sorties of the stage's scenario per role, weighted by how often
    // each entry fires.
    std::map<int, double> EnemyMix(engine::Engine& engine, std::int32_t stage) const;

    std::map<std::string, std::int32_t> lastUsed_;  // unit code: stage it was last taken to
    std::int64_t spent_ = 0;
};

}  // namespace Com::Quenby::Ostral
