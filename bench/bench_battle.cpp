// Figures for the battle: the cost of one frame at 50, 200 and 1,000
// fighting units, and the heap allocations of steady-state frames (operator
// new is counted here). Whole busy battles are in bench_combat.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchBattle.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/Unat.h"
#include "tests/support/StageData.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using testsupport::StageData;

// A battle in the real "BattleStage" scene over a stage of our own.
class Battle : public benchsupport::BenchBattle {
public:
    explicit Battle(const std::vector<nlohmann::json>& scenario, float bossLife = 5000.0f)
        : BenchBattle({.seed = 11, .scenario = scenario, .bossLife = bossLife}) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().runFrame();
    }
    // n fighting units, half on each side, three kinds.
    void place(int n) {
        const char* codes[] = {"01002", "02002", "03002"};
        for (int i = 0; i < n; ++i) {
            if (i % 2)
                ctrl().AddEnemyUnit(codes[i % 3]);
            else
                ctrl().AddAllyUnit(codes[i % 3]);
            if (i % 8 == 7) engine().runFrame();
        }
    }
    int units() {
        int n = 0;
        for (auto* o : engine().scene()->objects())
            if (o->activeInHierarchy() && (o->compareTag("ally") || o->compareTag("enemy"))) ++n;
        return n;
    }
};

std::vector<nlohmann::json> BusyScenario() {
    // Every kind topped up to its limit from the start, rushes now and then.
    return {StageData::Entry(1.0f, "01002", 0.0f, 0), StageData::Entry(1.0f, "02002", 0.0f, 0),
            StageData::Entry(1.5f, "03002", 0.0f, 0), StageData::Entry(30.0f, "R", 30.0f, -1)};
}

// One frame of a field of n units after the entries (units fight and fall,
// so "units" is the mean number alive over the measured frames).
void BM_FrameStep(benchmark::State& state) {
    Battle b({});
    b.place(static_cast<int>(state.range(0)));
    b.frames(60);  // entries done; both sides walk to their lines and fight there
    long n = 0;
    for (auto _ : state) {
        b.engine().runFrame();
        state.PauseTiming();
        n += b.units();
        state.ResumeTiming();
    }
    n /= std::max<long>(1, state.iterations());
    state.counters["units"] = n;
    // Seconds per unit and frame: flat for linear growth.
    state.counters["per_unit"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(50)->Arg(200)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Heap allocations per steady-state frame once the pool has warmed up.
void BM_SteadyStateAllocations(benchmark::State& state) {
    // Neither base falls: the window is the battle, not its end.
    Battle b(BusyScenario(), 1e9f);
    b.place(80);  // the bases have started
    b.ctrl().player->getComponent<Ostral::Unit::Unat>()->lifePoint = 1e9f;
    b.frames(90 * 30);  // sorties topped up, rushes fought, the pool grown to the busiest moment
    const std::size_t pooledBefore = b.ctrl().objectPool->poolObjectList().size();
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        gAllocations = 0;
        gCounting = true;
        b.engine().runFrame();
        gCounting = false;
        allocations += gAllocations;
        ++frames;
    }
    state.counters["units"] = b.units();
    state.counters["ended"] = b.ctrl().isEpilogue ? 1 : 0;
    // Objects the pool had to make in the window: each is a one-time allocation.
    state.counters["pool_growth"] = static_cast<double>(b.ctrl().objectPool->poolObjectList().size() - pooledBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_total"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SteadyStateAllocations)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
