// Figures for the window: start to first presented frame, and a frame's CPU
// time with 300 sprites at 1280 x 720 under the software renderer (offscreen)
// against an empty clear-and-present frame.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/AudioBackend.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RenderComponents.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "game/content/GameSounds.h"
#include "game/scenes/RenderDemo.h"

namespace {

// Call this before an engine is made, because SDL reads these variables when it starts its video
// and audio. The last argument, 1, replaces values already set in the shell. Child processes
// inherit them too.
void offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::unique_ptr<engine::Engine> makeEngine(bool audio) {
    engine::EngineOptions o;
    o.logToStderr = false;
    o.assetsRoot = OSTRAL_SOURCE_ASSETS;
    engine::SdlWindowOptions w;
    w.software = true;
    w.audio = audio;
    o.backend = std::make_unique<engine::SdlBackend>(w);
    // The options own the backend through a unique_ptr, so they can only be moved into the engine.
    auto engine = std::make_unique<engine::Engine>(std::move(o));
    engine->resources().addRoot(OSTRAL_BUILD_ASSETS);  // the sounds the build made
    return engine;
}

// In-process start as the game does it: window, sound device, the sounds
// (files the build made), the demo scene and its first frame (every picture
// rasterised).
void BM_StartToFirstFrameInProcess(benchmark::State& state) {
    offscreen();
    for (auto _ : state) {
        // A new engine in each iteration, so every one pays for the whole start.
        auto engine = makeEngine(true);
        engine::registerRenderComponents(engine->components());
        // Tells RegisterSounds whether a sound has a WAV file among the resources.
        // BM_SynthesiseGameSounds passes no such test.
        Com::Quenby::Ostral::RegisterSounds(engine::AudioBackend::of(*engine), [&](const std::string& name) {
            return engine->resources().exists("Sounds/" + name + ".wav");
        });
        Com::Quenby::Ostral::RegisterRenderDemo(*engine);
        engine->scenes().loadNow("RenderDemo");
        engine->runFrame();
        state.PauseTiming();
        // Destroyed by hand while the clock is paused; left to the end of the loop body, the
        // shutdown would be timed.
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

// The real executable from exec to exit after one presented frame.
void BM_StartToFirstFrameProcess(benchmark::State& state) {
    offscreen();
    // Looks for the game's executable beside this one, whatever the working directory is.
    auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The process id keeps benchmark runs going on at the same time from sharing a profile. The
    // iterations of one run do share it, and it is removed after the last.
    auto profile = std::filesystem::temp_directory_path() / ("ostral-bench-" + std::to_string(getpid()) + ".db");
    std::string cmd = (dir / "ostral").string() + " --scene RenderDemo --frames 1 --log-level off --profile " +
                      profile.string();
    for (auto _ : state) {
        // A non-zero result marks the benchmark as failed, so that a broken start does not pass
        // for a fast one.
        if (std::system(cmd.c_str()) != 0) state.SkipWithError(("failed: " + cmd).c_str());
    }
    std::filesystem::remove(profile);
}
// Real time, because the work is done in a child process and this one's CPU time would leave it
// out.
BENCHMARK(BM_StartToFirstFrameProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SynthesiseGameSounds(benchmark::State& state) {
    // Drops every clip and denies having any, so no iteration finds sounds left by the one before.
    // DoNotOptimize keeps the samples from being optimised away as unused.
    struct Sink final : engine::AudioBackend {
        bool hasDevice() const override { return false; }
        void addClip(const std::string&, engine::PcmClip c) override { benchmark::DoNotOptimize(c.samples.data()); }
        bool hasClip(std::string_view) const override { return false; }
        Voice play(const engine::AudioClip&, float, bool) override { return kNoVoice; }
        void stop(Voice) override {}
        void setVolume(Voice, float) override {}
        bool isPlaying(Voice) const override { return false; }
    } sink;
    for (auto _ : state) Com::Quenby::Ostral::RegisterSounds(sink);
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);

// Builds and loads the field of sprites. The camera is there even with 0 sprites, so the empty
// frame differs from the full one only in its sprites.
void scene(engine::Engine& engine, int sprites) {
    engine.scenes().registerScene("Bench", [sprites](engine::Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.setTag(engine::Camera::kMainTag);
        cam.addComponent<engine::Camera>();
        const char* parts[] = {"body", "head", "arm", "weapon"};
        const char* codes[] = {"01002", "02002", "03002"};
        for (int i = 0; i < sprites; ++i) {
            auto& o = s.createObject("part");
            // Four sprites, one of each part, share a figure and its position, with 25 figures to
            // a row: 300 sprites make 75 figures in three rows. Sprite 130 is the arm of figure
            // 32, in column 7 of row 1, at x -3.45 and y -2. Odd figures are mirrored and use the
            // shadow palette.
            int figure = i / 4;
            o.setLocalPosition({-8.0f + float(figure % 25) * 0.65f, -3.5f + float(figure / 25) * 1.5f,
                                float(figure % 7) * 0.1f});
            if (figure % 2) o.setLocalScale({-1, 1, 1});
            auto& r = o.addComponent<engine::SpriteRenderer>();
            r.setSprite(std::string("Units/") + codes[figure % 3] + "/" + parts[i % 4]);
            if (figure % 2) r.setPalette("shadow");
        }
    });
    engine.scenes().loadNow("Bench");
    engine.runFrame();  // rasterise every picture once
}

void BM_Frame1280x720Software(benchmark::State& state) {
    offscreen();
    // No sound device here: only the picture is measured.
    auto engine = makeEngine(false);
    int sprites = static_cast<int>(state.range(0));
    scene(*engine, sprites);
    for (auto _ : state) engine->runFrame();
    state.counters["sprites"] = sprites;
}
BENCHMARK(BM_Frame1280x720Software)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
