// Costs of the profile reads the screens make every frame, of a cached unit
// parameter lookup, and of reading the stage header file as a battle does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/core/Config.h"
#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"

using namespace Com::Quenby::Ostral;

namespace {

// Binds the static Config calls to an engine of its own for one benchmark. The destructor body
// runs before the members are destroyed, so Config is unbound while the engine still exists.
struct Bound {
    engine::Engine engine{[] {
        engine::EngineOptions o;
        o.logToStderr = false;
        return o;
    }()};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ostral-bench-core";
    Bound() {
        engine.setPreferences(std::make_unique<engine::Preferences>());
        engine.resources().addRoot(OSTRAL_SOURCE_ASSETS);
        // The directory need not exist yet; only BM_GetStageEntity creates it. In the other
        // benchmarks remove_all finds nothing to delete, which is not an error.
        engine.resources().addRoot(dir);
        Config::Bind(engine);
    }
    ~Bound() {
        Config::Unbind();
        std::filesystem::remove_all(dir);
    }
};

void BM_GetAccumulateScore(benchmark::State& state) {
    Bound b;
    Config::SetAccumulateScore(1234);
    for (auto _ : state) benchmark::DoNotOptimize(Config::GetAccumulateScore());
}
BENCHMARK(BM_GetAccumulateScore);

void BM_GetLifePointCached(benchmark::State& state) {
    Bound b;
    // There is no untimed call beforehand, so the cost of the first lookup is spread over the
    // iterations.
    for (auto _ : state) benchmark::DoNotOptimize(Config::GetLifePoint("01002", false));
}
BENCHMARK(BM_GetLifePointCached);

void BM_GetStageEntity(benchmark::State& state) {
    Bound b;
    std::vector<std::string> texts;
    for (int i = 1; i <= state.range(0); ++i)
        texts.push_back(R"({"stageNo":)" + std::to_string(i) +
                        R"(,"stageBackNo":3,"enemyBossUnitCode":"02001","enemyBossLifePoint":25000.0})");
    // A fixed seed, so the file is written from the same input on each run.
    engine::Random random(1);
    auto bytes = Utility::RecordFile::WriteTexts(texts, Common::QuenbyComms::GetKey(), random, "bench");
    // Needed first, because ofstream does not create missing directories.
    std::filesystem::create_directories(b.dir / "Data");
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // first read.
    std::ofstream(b.dir / "Data" / "stageinfo", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Asks for the highest stage number, the last text written: 100 of 100 for the larger size.
    for (auto _ : state) benchmark::DoNotOptimize(Config::GetStageEntity(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GetStageEntity)->Arg(5)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
