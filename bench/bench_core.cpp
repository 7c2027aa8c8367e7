// Figures for the engine core: preferences reads and writes, template
// instantiation, and a frame of a scene with many objects.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace {

std::filesystem::path tempProfile(const char* tag) {
    return std::filesystem::temp_directory_path() / (std::string("ostral-bench-") + tag + "-" +
                                                     std::to_string(getpid()) + ".db");
}

void BM_PreferencesRead(benchmark::State& state) {
    engine::Preferences p;
    for (int i = 0; i < 200; ++i) p.setInt("key" + std::to_string(i), i);
    std::string key = "key117";
    for (auto _ : state) benchmark::DoNotOptimize(p.getInt(key));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferencesRead);

void BM_PreferencesWriteDurable(benchmark::State& state) {
    auto file = tempProfile("write");
    {
        engine::Preferences p(file);
        int i = 0;
        for (auto _ : state) p.setInt("counter", ++i);
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_PreferencesWriteDurable)->Unit(benchmark::kMicrosecond)->Iterations(300);

class Spin : public engine::Component {
public:
    void update() override { gameObject().setLocalRotation(gameObject().localRotation() + 1.0f); }
};

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::EngineOptions o;
    o.logToStderr = false;
    engine::Engine e(std::move(o));
    e.components().add<Spin>("Spin");
    e.scenes().registerScene("B", [](engine::Scene&) {});
    engine::Scene& s = e.scenes().loadNow("B");
    nlohmann::json def = {{"name", "root"}, {"components", {{{"type", "Spin"}}}}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 19; ++i)
        def["children"].push_back({{"name", "c" + std::to_string(i)},
                                   {"position", {i, 0, 0}},
                                   {"components", {{{"type", "Spin"}}}}});
    for (auto _ : state) {
        auto& root = e.templates().instantiate(s, def, "bench");
        state.PauseTiming();
        s.destroy(root);
        s.flushDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Objects(benchmark::State& state) {
    engine::EngineOptions o;
    o.logToStderr = false;
    engine::Engine e(std::move(o));
    e.scenes().registerScene("B", [](engine::Scene& s) {
        for (int i = 0; i < 1000; ++i) s.createObject("o").addComponent<Spin>();
    });
    e.scenes().loadNow("B");
    e.runFrame();
    for (auto _ : state) e.runFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
