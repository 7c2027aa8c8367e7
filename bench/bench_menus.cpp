// Figures for the menus in the window (SDL's dummy driver, the software
// renderer, 1280 x 720): the time from a scene change's start to the next
// scene's first presented frame, per scene, and the CPU time of a still
// menu's frame when paced at the frame rate (it sleeps between frames rather
// than spinning a core).
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "WindowEngine.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "game/content/GameSounds.h"
#include "game/core/Config.h"
#include "game/scenes/Scenes.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;

const char* const kScenes[] = {"Start", "Terms", "Topmenu", "Options", "Formation", "OnlineMatch", "BattleStage"};

// The game as the window plays it, with a fresh profile in memory.
struct Game {
    Game() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = MakeWindowEngine(false);
        engine->setPreferences(std::make_unique<engine::Preferences>());
        Ostral::Config::Bind(*engine);
        Ostral::RegisterSounds(engine::AudioBackend::of(*engine), [&](const std::string& name) {
            return engine->resources().exists("Sounds/" + name + ".wav");
        });
        Ostral::RegisterScenes(*engine);
    }
    ~Game() { Ostral::Config::Unbind(); }
    std::unique_ptr<engine::Engine> engine;
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// From the request to leave the top menu to the next scene's first frame on
// the screen: the old scene goes, the new one is built, starts and is drawn.
// The first change to a scene draws its pictures for the first time; later
// ones find them drawn.
void BM_SceneChangeToFirstFrame(benchmark::State& state) {
    Game game;
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    double first = -1.0;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine->scenes().loadNow("Topmenu");
        game.engine->runFrame();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game.engine->scenes().load(scene);
        game.engine->runFrame();  // the old scene's last frame; the new one is built and drawn
        game.engine->runFrame();  // the new scene's first frame: its components start
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (first < 0.0) first = took.count();
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(BM_SceneChangeToFirstFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(10);

// A still top menu after its fade-in, paced at the frame rate as the window
// runs it: the CPU time the process spends per frame, against the wall time
// of a frame (1/30 s).
void BM_IdleMenuFrame(benchmark::State& state) {
    Game game;
    game.engine->scenes().loadNow(kScenes[state.range(0)]);
    for (int i = 0; i < 40; ++i) game.engine->runFrame();
    state.SetLabel(kScenes[state.range(0)]);
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.engine->runFrame();
        game.engine->backend().waitForNextFrame(game.engine->time().targetFrameRate(), 0);
        ++frames;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpu0) * 1e3 / static_cast<double>(frames);
    state.counters["wall_ms_per_frame"] = wall.count() * 1e3 / static_cast<double>(frames);
    state.counters["cpu_share"] = (ProcessCpuSeconds() - cpu0) / wall.count();
}
BENCHMARK(BM_IdleMenuFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
