// Figures for combat: a steady battle with every weapon kind, hits, deaths,
// summons back from the pool and status effects in play; the heap
// allocations of its frames once the pool has warmed up (operator new is
// counted here), and the cost of a frame.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "CombatField.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;

using benchsupport::CombatField;
using benchsupport::kMelee;
using benchsupport::kRoster;

// Counts what the game does in a frame: destroy points paid and effects alive.
int EffectsAlive(engine::Scene& scene) {
    int n = 0;
    for (auto* o : scene.objects())
        if (o->activeSelf() && o->name().rfind("Effect0", 0) == 0) ++n;
    return n;
}

// Arguments: units of each kind per side; 1 with a silent sound device, 0
// with the headless recorder.
void BM_CombatSteadyStateAllocations(benchmark::State& state) {
    const int perKind = static_cast<int>(state.range(0));
    CombatField f(state.range(1) != 0);
    f.frames(150 * 30, perKind);  // the pool and every list have grown to the busiest moment
    std::size_t pooledBefore = f.pooled();
    int paidBefore = f.ctrl().destroyPoint;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        if (f.engine().time().frameCount() % 15 == 0) f.topUp(perKind);
        gAllocations = 0;
        gCounting = true;
        f.engine().runFrame();
        gCounting = false;
        allocations += gAllocations;
        ++frames;
    }
    state.counters["units"] = f.units();
    state.counters["effects"] = EffectsAlive(*f.engine().scene());
    state.counters["kills"] = (f.ctrl().destroyPoint - paidBefore) / 10.0;
    state.counters["pool_growth"] = static_cast<double>(f.pooled() - pooledBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocs_total"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CombatSteadyStateAllocations)->Args({3, 1})->Args({6, 1})->Args({6, 0})->Iterations(900);

// A whole 181-second battle, both sides topped up to `perKind` (first
// argument) of every roster unit so 60+ units stay on the field while they
// fight and fall; neither base falls, so the clock ends it. Second argument:
// 0 the melee starters of the three places, 1 every weapon kind with hits,
// deaths and status effects (melee, tank, archer, thrower, both areas).
void BM_BusyBattle181Seconds(benchmark::State& state) {
    const int perKind = static_cast<int>(state.range(0));
    const auto& roster = state.range(1) ? kRoster : kMelee;
    double simulated = 0.0, wall = 0.0, unitFrames = 0.0, contacts = 0.0, frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CombatField f(true, roster);
        const double start = f.engine().time().time();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        long n = 0;
        while (!f.ctrl().isEpilogue) {
            f.frames(1, perKind);
            if (++n % 30 == 0) {
                state.PauseTiming();
                unitFrames += f.units();
                contacts += static_cast<double>(f.engine().scene()->system<engine::PhysicsWorld>().contactCount());
                frames += 1;
                state.ResumeTiming();
            }
        }
        auto t1 = std::chrono::steady_clock::now();
        simulated += f.engine().time().time() - start;
        wall += std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["units"] = unitFrames / std::max(1.0, frames);
    state.counters["contacts"] = contacts / std::max(1.0, frames);
    state.counters["x_realtime"] = simulated / wall;
}
BENCHMARK(BM_BusyBattle181Seconds)
    ->Args({11, 0})
    ->Args({5, 1})
    ->Args({6, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One frame of the busy field (a fixed window, well before the clock ends).
void BM_CombatFrame(benchmark::State& state) {
    CombatField f(true);
    const int perKind = static_cast<int>(state.range(0));
    f.frames(60 * 30, perKind);
    for (auto _ : state) f.frames(1, perKind);
    state.counters["units"] = f.units();
}
BENCHMARK(BM_CombatFrame)->Arg(3)->Arg(6)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
