// Figures for the tween library and routines: the cost of one frame's tween
// phase with 1,000 running tweens, the cost when tweens end and are made
// again all the time, and 1,000 waiting routines. Heap allocations made
// during the timed frames are counted and printed too (the target is none).
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/NextFrame.h"
#include "engine/RoutineSystem.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenSystem.h"
#include "engine/WaitSeconds.h"

#include "AllocationCounter.h"

namespace {
// Every allocation counts here; the benchmarks take differences.
const bool kCountAll = (gCounting = true);
}  // namespace

namespace {

struct Fixture {
    engine::Engine engine{options()};
    engine::Scene* scene = nullptr;
    std::vector<engine::GameObject*> objects;

    explicit Fixture(int count) {
        engine.scenes().registerScene("Bench", [](engine::Scene&) {});
        scene = &engine.scenes().loadNow("Bench");
        for (int i = 0; i < count; ++i) objects.push_back(&scene->createObject("o"));
    }
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.logToStderr = false;
        return o;
    }
};

// Shown as items_per_second: tweens advanced per second of CPU time.
void perTween(benchmark::State& state, int count) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}

void report(benchmark::State& state, std::size_t allocations, int count) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    perTween(state, count);
}

// 1,000 long moves in local coordinates, the common case.
void BM_TweenFrame1000Moves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture f(count);
    for (int i = 0; i < count; ++i)
        engine::Tween::moveTo(*f.objects[i], {static_cast<float>(i), 5, 0}, 1e6f).local().ease(engine::Ease::OutQuad);
    auto& tweens = f.scene->system<engine::TweenSystem>();
    tweens.step();
    const std::size_t before = gAllocations.load();
    for (auto _ : state) tweens.step();
    report(state, gAllocations.load() - before, count);
}
BENCHMARK(BM_TweenFrame1000Moves)->Arg(1000)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A battle-like mix: world moves, x/y scales, colour values with a callback,
// shakes, a quarter of each.
void BM_TweenFrame1000Mixed(benchmark::State& state) {
    const int count = 1000;
    Fixture f(count);
    float sink = 0.0f;
    for (int i = 0; i < count; ++i) {
        auto& o = *f.objects[i];
        switch (i % 4) {
            case 0:
                engine::Tween::moveTo(o, {1, 2, 0}, 1e6f);
                break;
            case 1:
                engine::Tween::scaleXYTo(o, {2, 2}, 1e6f).ease(engine::Ease::OutElastic);
                break;
            case 2:
                engine::Tween::valueTo(o, engine::Color::clear(), engine::Color::white(), 1e6f,
                                       [&sink](engine::Color c) { sink += c.a; });
                break;
            default:
                engine::Tween::shakePosition(o, {0.1f, 0.2f, 0}, 1e6f);
                break;
        }
    }
    auto& tweens = f.scene->system<engine::TweenSystem>();
    tweens.step();
    const std::size_t before = gAllocations.load();
    for (auto _ : state) tweens.step();
    benchmark::DoNotOptimize(sink);
    report(state, gAllocations.load() - before, count);
}
BENCHMARK(BM_TweenFrame1000Mixed)->Unit(benchmark::kMicrosecond);

// Churn: 1,000 short moves that end every 3 frames and are made again from
// their completion callbacks (pool reuse, replacement scan, callback cost).
void BM_TweenFrame1000Churn(benchmark::State& state) {
    const int count = 1000;
    Fixture f(count);
    auto& tweens = f.scene->system<engine::TweenSystem>();
    struct Restart {
        engine::GameObject* o;
        void operator()() const { engine::Tween::moveBy(*o, {0.1f, 0, 0}, 0.1f).onComplete(*this); }
    };
    for (int i = 0; i < count; ++i) Restart{f.objects[i]}();
    for (int i = 0; i < 10; ++i) tweens.step();
    for (auto _ : state) tweens.step();
    perTween(state, count);
}
BENCHMARK(BM_TweenFrame1000Churn)->Unit(benchmark::kMicrosecond);

struct Host : engine::Component {};

engine::Routine waitForever() {
    for (;;) co_await engine::waitSeconds(1e6f);
}

engine::Routine everyFrame(int* ticks) {
    for (;;) {
        co_await engine::nextFrame();
        ++*ticks;
    }
}

// 1,000 routines: half waiting seconds (checked only), half resumed every frame.
void BM_RoutineFrame1000(benchmark::State& state) {
    const int count = 1000;
    Fixture f(count);
    int ticks = 0;
    for (int i = 0; i < count; ++i) {
        auto& h = f.objects[i]->addComponent<Host>();
        engine::startRoutine(h, i % 2 ? waitForever() : everyFrame(&ticks));
    }
    auto& routines = f.scene->system<engine::RoutineSystem>();
    auto& time = f.engine.time();
    time.advance();
    routines.step();
    const std::size_t before = gAllocations.load();
    for (auto _ : state) {
        time.advance();
        routines.step();
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RoutineFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
