// Trigger physics step cost against the number of colliders. The layout is a
// battle line: colliders spread along x at a fixed density, each touching a
// few neighbours, walking to and fro (half each way) so contacts start and end.
#include <benchmark/benchmark.h>

#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace {

class Counter : public engine::Component {
public:
    void onTriggerEnter(engine::Collider2D&) override { ++events; }
    void onTriggerStay(engine::Collider2D&) override { ++events; }
    void onTriggerExit(engine::Collider2D&) override { ++events; }
    std::uint64_t events = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::EngineOptions options;
    options.logToStderr = false;
    engine::Engine engine(std::move(options));
    engine.scenes().registerScene("Bench", [n](engine::Scene& scene) {
        engine::Random random(42);
        for (int i = 0; i < n; ++i) {
            auto& o = scene.createObject("unit");
            // About 2 units per unit of field length, whatever n is.
            o.setLocalPosition({random.range(0.0f, n * 0.5f), random.range(-1.0f, 1.0f), 0});
            o.addComponent<engine::CircleCollider2D>().setRadius(0.4f);
            auto& body = o.addComponent<engine::Rigidbody2D>();
            body.setGravityScale(0);
            body.setVelocity({i % 2 ? 1.5f : -1.5f, 0});
            o.addComponent<Counter>();
        }
    });
    engine.scenes().loadNow("Bench");
    auto& world = engine.scene()->system<engine::PhysicsWorld>();
    std::vector<engine::Rigidbody2D*> bodies;
    for (auto* o : engine.scene()->objects()) bodies.push_back(o->getComponent<engine::Rigidbody2D>());
    world.simulate(1.0f / 30.0f);  // warm the scratch buffers
    int steps = 0;
    for (auto _ : state) {
        world.simulate(1.0f / 30.0f);
        // Walk back and forth, so the layout stays the same however long it runs.
        if (++steps % 60 == 0)
            for (auto* b : bodies) b->setVelocity(b->velocity() * -1.0f);
    }
    state.SetComplexityN(n);
    state.counters["contacts"] = static_cast<double>(world.contactCount());
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(1000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
