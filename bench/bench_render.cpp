// Figures for the window, each against a bare SDL program in the same run,
// all at 1280 x 720 under the software renderer on an X display (DISPLAY, or
// a private Xvfb started here):
// - the busy battle (every weapon kind, 6 of each per side) drawn: the
//   present's share of a 33 ms frame, and the heap allocations of a frame;
// - a sprite's marginal cost: 300 unit parts drawn by the engine (half of
//   them mirrored) against the same pictures drawn by a bare SDL loop at the
//   same places in the same (depth) order;
// - the first frame: exec to the first presented frame of `ostral` against
//   `bare_sdl_window` (a window, one cleared frame, nothing else).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "CombatField.h"
#include "WindowEngine.h"
#include "XvfbDisplay.h"
#include "engine/AudioBackend.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RenderComponents.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteCatalog.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "game/content/GameSounds.h"
#include "game/scenes/RenderDemo.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kPixelsPerUnit = 72.0f;  // 720 pixels for the camera's 10 units
constexpr int kWidth = 1280, kHeight = 720;

// Every benchmark draws on this display with the software renderer.
void useDisplay() {
    static benchsupport::XvfbDisplay display;
    static bool told = false;
    if (!told) std::fprintf(stderr, "bench_render: drawing on %s\n", display.description().c_str());
    told = true;
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

double millisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

engine::SdlBackend& window(engine::Engine& engine) { return static_cast<engine::SdlBackend&>(engine.backend()); }

// ---- the busy battle ---------------------------------------------------------

void BM_BusyBattleDrawn(benchmark::State& state) {
    useDisplay();
    constexpr int kPerKind = 6;
    benchsupport::CombatField f(true, benchsupport::kRoster, true);
    f.frames(60 * 30, kPerKind);  // the pool and every list have grown to the busiest moment
    engine::SdlBackend& w = window(f.engine());
    double drawn = 0, frame = 0, sprites = 0, particles = 0, culled = 0;
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        if (f.engine().time().frameCount() % 15 == 0) f.topUp(kPerKind);
        auto t0 = Clock::now();
        gAllocations = 0;
        gCounting = true;
        f.engine().runFrame();
        gCounting = false;
        frame += millisecondsSince(t0);
        allocations += gAllocations;
        drawn += w.lastPresentMilliseconds();
        const auto& stats = w.sceneRenderer().lastFrame();
        sprites += stats.sprites;
        particles += stats.particles;
        culled += stats.culled;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["units"] = f.units();
    state.counters["sprites"] = sprites / n;
    state.counters["particles"] = particles / n;
    state.counters["culled"] = culled / n;
    state.counters["frame_ms"] = frame / n;
    state.counters["draw_ms"] = drawn / n;
    state.counters["draw_pct_of_33ms"] = 100.0 * drawn / n / 33.333;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_BusyBattleDrawn)->Iterations(600)->Unit(benchmark::kMillisecond);

// ---- a sprite's marginal cost ------------------------------------------------

// Figure i's part: the layout both loops draw (four parts a figure, 25
// figures a row, every other figure mirrored).
struct Part {
    std::string sprite;
    engine::Vec3 position;
    bool mirrored;
};
std::vector<Part> layout(int count) {
    const char* parts[] = {"body", "head", "arm", "weapon"};
    const char* codes[] = {"01002", "02002", "03002"};
    std::vector<Part> out;
    for (int i = 0; i < count; ++i) {
        int figure = i / 4;
        out.push_back(
            {std::string("Units/") + codes[figure % 3] + "/" + parts[i % 4],
             {-8.0f + float(figure % 25) * 0.65f, -3.5f + float(figure / 25) * 1.5f, float(figure % 7) * 0.1f},
             figure % 2 == 1});
    }
    return out;
}

// The parts as the engine's sprites, under one parent that turns them all
// on or off.
engine::GameObject& spriteScene(engine::Engine& engine, const std::vector<Part>& parts) {
    engine.scenes().registerScene("Bench", [&parts](engine::Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.setTag(engine::Camera::kMainTag);
        cam.addComponent<engine::Camera>();
        auto& all = s.createObject("parts");
        for (const Part& p : parts) {
            auto& o = s.createObject("part", &all);
            o.setLocalPosition(p.position);
            if (p.mirrored) o.setLocalScale({-1, 1, 1});
            o.addComponent<engine::SpriteRenderer>().setSprite(p.sprite);
        }
    });
    engine.scenes().loadNow("Bench");
    engine.runFrame();  // rasterise every picture once
    return *engine.scene()->findByName("parts");
}

// The same pictures, rasterised at the size they are drawn and drawn with
// plain copies to a window of its own: SDL alone, nothing of the engine.
class BareLoop {
public:
    BareLoop(engine::Engine& engine, const std::vector<Part>& parts) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        for (const Part& p : parts) {
            const engine::Sprite& sprite = engine::SpriteCatalog::of(engine).find(p.sprite);
            int w = static_cast<int>(std::lround(sprite.size.x * kPixelsPerUnit));
            int h = static_cast<int>(std::lround(sprite.size.y * kPixelsPerUnit));
            SDL_Texture*& tex = textures_[p.sprite];
            if (!tex) {
                auto svg = engine.resources().bytes(std::string(engine::SpriteCatalog::kFolder) + p.sprite + ".svg");
                SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
                SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
                SDL_RWclose(rw);
                tex = SDL_CreateTextureFromSurface(renderer_, surface);
                SDL_FreeSurface(surface);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            }
            float x = p.position.x * kPixelsPerUnit + kWidth * 0.5f - sprite.pivot.x * float(w);
            float y = kHeight * 0.5f - p.position.y * kPixelsPerUnit - (1.0f - sprite.pivot.y) * float(h);
            draws_.push_back({tex, {static_cast<int>(x), static_cast<int>(y), w, h}, p.position.z});
        }
        // In the engine's order, farther first: the same pictures at the same
        // places in the same order.
        std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) { return a.z > b.z; });
    }
    ~BareLoop() {
        for (auto& [name, t] : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    // One frame: events, clear, the first `count` pictures in drawing order, present.
    void frame(std::size_t count) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (std::size_t i = 0; i < count && i < draws_.size(); ++i)
            SDL_RenderCopy(renderer_, draws_[i].texture, nullptr, &draws_[i].rect);
        SDL_RenderPresent(renderer_);
    }

private:
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect rect;
        float z;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    std::vector<Draw> draws_;
};

// Frames with none and with all 300 parts, the engine's and the bare loop's
// taken in turn, so both see the same machine.
void BM_SpriteMarginalCost(benchmark::State& state) {
    useDisplay();
    constexpr int kSprites = 300;
    const std::vector<Part> parts = layout(kSprites);
    auto engine = MakeWindowEngine(false);
    engine::GameObject& shown = spriteScene(*engine, parts);
    BareLoop bare(*engine, parts);
    double engine0 = 0, engineN = 0, bare0 = 0, bareN = 0, drawn0 = 0, drawnN = 0;
    for (auto _ : state) {
        shown.setActive(false);
        auto t0 = Clock::now();
        engine->runFrame();
        engine0 += millisecondsSince(t0);
        drawn0 += window(*engine).lastPresentMilliseconds();
        shown.setActive(true);
        t0 = Clock::now();
        engine->runFrame();
        engineN += millisecondsSince(t0);
        drawnN += window(*engine).lastPresentMilliseconds();
        t0 = Clock::now();
        bare.frame(0);
        bare0 += millisecondsSince(t0);
        t0 = Clock::now();
        bare.frame(kSprites);
        bareN += millisecondsSince(t0);
    }
    const double n = static_cast<double>(state.iterations());
    const double enginePer = (engineN - engine0) / n / kSprites * 1000.0;
    const double barePer = (bareN - bare0) / n / kSprites * 1000.0;
    state.counters["engine_0_ms"] = engine0 / n;
    state.counters["engine_300_ms"] = engineN / n;
    state.counters["bare_0_ms"] = bare0 / n;
    state.counters["bare_300_ms"] = bareN / n;
    state.counters["engine_us_per_sprite"] = enginePer;
    state.counters["bare_us_per_sprite"] = barePer;
    state.counters["ratio"] = enginePer / barePer;
    // The drawing alone (scene renderer and present), without the frame's other steps.
    state.counters["engine_draw_us_per_sprite"] = (drawnN - drawn0) / n / kSprites * 1000.0;
    state.counters["placeholders"] = window(*engine).sceneRenderer().lastFrame().placeholders;
}
BENCHMARK(BM_SpriteMarginalCost)->Iterations(300)->Unit(benchmark::kMillisecond);

// ---- the first frame ---------------------------------------------------------

// Milliseconds from starting `command` to the line holding `marker` in its
// output (stdout and stderr); negative when it never came.
double millisecondsToLine(const std::string& command, const char* marker) {
    auto t0 = Clock::now();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    double at = -1;
    char line[1024];
    while (std::fgets(line, sizeof line, p))
        if (at < 0 && std::strstr(line, marker)) at = millisecondsSince(t0);
    return pclose(p) == 0 ? at : -1;
}

// The game from exec to its first presented frame in the battle, against the
// bare program's, started in turn.
void BM_FirstFrame(benchmark::State& state) {
    useDisplay();
    auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    auto profile = std::filesystem::temp_directory_path() / ("ostral-bench-" + std::to_string(getpid()) + ".db");
    // As a player starts it: the sound device is probed as on this machine.
    const std::string game = "env -u SDL_AUDIODRIVER " + (dir / "ostral").string() +
                             " --scene BattleStage --frames 1 --log-level info --profile " + profile.string();
    const std::string bare = (dir / "bare_sdl_window").string();
    double gameMs = 0, bareMs = 0;
    for (auto _ : state) {
        double b = millisecondsToLine(bare, "presented");
        double g = millisecondsToLine(game, "first frame presented");
        if (b < 0 || g < 0) {
            state.SkipWithError("a program failed or printed no first-frame line");
            break;
        }
        bareMs += b;
        gameMs += g;
    }
    std::filesystem::remove(profile);
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ostral_ms"] = gameMs / n;
    state.counters["ratio"] = gameMs / bareMs;
}
BENCHMARK(BM_FirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// In-process start as the game does it: window, sound device, the sounds
// (files the build made), the demo scene and its first frame.
void BM_StartToFirstFrameInProcess(benchmark::State& state) {
    useDisplay();
    for (auto _ : state) {
        auto engine = MakeWindowEngine(true);
        engine::registerRenderComponents(engine->components());
        Com::Quenby::Ostral::RegisterSounds(engine::AudioBackend::of(*engine), [&](const std::string& name) {
            return engine->resources().exists("Sounds/" + name + ".wav");
        });
        Com::Quenby::Ostral::RegisterRenderDemo(*engine);
        engine->scenes().loadNow("RenderDemo");
        engine->runFrame();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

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

}  // namespace

BENCHMARK_MAIN();
