// Figures for the armies' balance: every fighting unit of the three places in a duel of equal
// spending against each place's starting melee unit. Each side summons 600 of its cost in units
// and both rush, each at home; the table gives what is left of the spending of the side that holds the field
// (+ for the unit, - for the starting units) and when the other side was gone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchBattle.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/Unat.h"
#include "game/unit/UnatB.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;

constexpr float kBudget = 600.0f;
constexpr int kLimitFrames = 120 * 30;

struct Outcome {
    float share;    // of its spending left to the side holding the field: + the unit's side, - the opponents'
    float seconds;  // when the other side was gone (or the limit)
    int cost;       // the unit's summon cost and life, read while the battle's assets are bound
    float life;
};

// The spending still alive on a side: each unit's cost times its share of life left.
float Alive(engine::Scene& scene, const char* tag) {
    float value = 0.0f;
    for (auto* o : scene.findAllByTag(tag))
        if (auto* u = o->getComponent<Ostral::Unit::UnatB>(); u && o->activeSelf() && u->lifePoint > 0.0f)
            value += Config::GetSummonCost(u->unitCode) * std::min(1.0f, u->lifePoint / u->maxLifePoint);
    return value;
}

Outcome Duel(const std::string& unit, const std::string& opponent) {
    benchsupport::BenchBattle b({.seed = 5, .scenario = {}, .bossLife = 1e9f});
    // Both sides fight at home (a unit away from its home place is weaker), and the bases never
    // fall: the duel is between the units.
    Config::SetPlaceNo(static_cast<std::uint8_t>(std::stoi(unit.substr(0, 2))));
    Config::SetEnemyPlaceNo(static_cast<std::uint8_t>(std::stoi(opponent.substr(0, 2))));
    b.ctrl().player->getComponent<Ostral::Unit::Unat>()->lifePoint = 1e9f;
    const int units = std::max(1, static_cast<int>(std::lround(kBudget / Config::GetSummonCost(unit))));
    const int opponents = std::max(1, static_cast<int>(std::lround(kBudget / Config::GetSummonCost(opponent))));
    for (int i = 0; i < units; ++i) b.ctrl().AddAllyUnit(unit);
    for (int i = 0; i < opponents; ++i) b.ctrl().AddEnemyUnit(opponent);
    engine::Scene& scene = *b.engine().scene();
    const int cost = Config::GetSummonCost(unit);
    const float life = Config::GetLifePoint(unit, true);
    for (int frame = 1; frame <= kLimitFrames; ++frame) {
        if (frame == 45) {  // the summons have entered
            b.ctrl().Rush(Const::TagAlly);
            b.ctrl().Rush(Const::TagEnemy);
        }
        b.engine().runFrame();
        if (frame % 15) continue;
        const float ally = Alive(scene, Const::TagAlly), enemy = Alive(scene, Const::TagEnemy);
        if (ally <= 0.0f || enemy <= 0.0f || frame == kLimitFrames)
            return {ally >= enemy ? ally / (units * Config::GetSummonCost(unit))
                                  : -enemy / (opponents * Config::GetSummonCost(opponent)),
                    frame / 30.0f, cost, life};
    }
    return {0.0f, kLimitFrames / 30.0f, cost, life};
}

void BM_ArmyDuels(benchmark::State& state) {
    const std::vector<std::string> opponents = {"01002", "02002", "03002"};
    for (auto _ : state) {
        std::printf("\nunit   cost  life  | vs 01002       vs 02002       vs 03002\n");
        for (const char* place : {"01", "02", "03"})
            for (int number = 2; number <= 8; ++number) {
                char code[8];
                std::snprintf(code, sizeof code, "%s%03d", place, number);
                std::string row;
                Outcome r{};
                for (const auto& o : opponents) {
                    r = Duel(code, o);
                    char cell[32];
                    std::snprintf(cell, sizeof cell, " %+5.2f (%3.0f s)", r.share, r.seconds);
                    row += cell;
                }
                std::printf("%s  %4d  %4.0f  |%s\n", code, r.cost, r.life, row.c_str());
            }
    }
}
BENCHMARK(BM_ArmyDuels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
