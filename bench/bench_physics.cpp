// Trigger physics step cost against the number of colliders. The layout is a
// battle line: colliders spread along x at a fixed density, each touching a
// few neighbours, walking to and fro (half each way) so contacts start and end.
// BM_PhysicsBattleStep has the battle's kinds: solid bodies, trigger weapons
// and wide support areas on three layers, with the battle's layer matrix
// (no weapon-weapon, weapon-area or area-area pairs; no stays but a body's
// in an area). BM_PhysicsMostlyStillStep is a melee line: most colliders stand
// (fighting), one in eight walks, and a few reach colliders flick on and off
// (attacks), so pairs start and end every step while most stay as they were.
#include <benchmark/benchmark.h>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

class Counter : public engine::Component {
public:
    void onTriggerEnter(engine::Collider2D&) override { ++events; }
    void onTriggerStay(engine::Collider2D&) override { ++events; }
    void onTriggerExit(engine::Collider2D&) override { ++events; }
    std::uint64_t events = 0;
};

std::vector<engine::Rigidbody2D*> bodiesIn(engine::Scene& scene) {
    std::vector<engine::Rigidbody2D*> bodies;
    for (auto* o : scene.objects())
        if (auto* b = o->getComponent<engine::Rigidbody2D>()) bodies.push_back(b);
    return bodies;
}

engine::EngineOptions quietOptions() {
    engine::EngineOptions options;
    options.logToStderr = false;
    return options;
}

// A quiet engine with the "Bench" scene that `build` makes, loaded and
// stepped once (the scratch buffers warm up), ready for the timed steps.
class Bench {
public:
    explicit Bench(engine::SceneManager::Builder build) : engine_(quietOptions()) {
        engine_.scenes().registerScene("Bench", std::move(build));
        engine_.scenes().loadNow("Bench");
        bodies_ = bodiesIn(*engine_.scene());
        world().simulate(kStep);
    }
    engine::PhysicsWorld& world() { return engine_.scene()->system<engine::PhysicsWorld>(); }
    // One step; every 60 the walkers turn round, so the layout stays the
    // same however long it runs.
    void step() {
        world().simulate(kStep);
        if (++steps_ % 60 == 0)
            for (auto* b : bodies_) b->setVelocity(b->velocity() * -1.0f);
    }
    int steps() const { return steps_; }

private:
    static constexpr float kStep = 1.0f / 30.0f;
    engine::Engine engine_;
    std::vector<engine::Rigidbody2D*> bodies_;
    int steps_ = 0;
};

void report(benchmark::State& state, const engine::PhysicsWorld& world) {
    state.counters["contacts"] = static_cast<double>(world.contactCount());
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(world.colliders().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Bench bench([n](engine::Scene& scene) {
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
    for (auto _ : state) bench.step();
    state.SetComplexityN(n);
    report(state, bench.world());
}

BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(1000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);

void BM_PhysicsBattleStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    enum { kBody, kWeapon, kArea };
    Bench bench([n](engine::Scene& scene) {
        auto& world = scene.system<engine::PhysicsWorld>();
        world.setLayerCollision(kWeapon, kWeapon, false);
        world.setLayerCollision(kWeapon, kArea, false);
        world.setLayerCollision(kArea, kArea, false);
        world.setLayerStays(kBody, kBody, false);
        world.setLayerStays(kBody, kWeapon, false);
        engine::Random random(42);
        for (int i = 0; i < n; ++i) {
            auto& o = scene.createObject("unit");
            o.setLocalPosition({random.range(0.0f, n * 0.5f), random.range(-1.0f, 1.0f), 0});
            auto& body = o.addComponent<engine::CircleCollider2D>();
            body.setRadius(0.45f);
            body.setTrigger(false);
            auto& rb = o.addComponent<engine::Rigidbody2D>();
            rb.setGravityScale(0);
            rb.setVelocity({i % 2 ? 1.5f : -1.5f, 0});
            o.addComponent<Counter>();
            if (i % 3 == 0) {  // a melee reach in front of it
                auto& w = scene.createObject("weapon", &o);
                auto& box = w.addComponent<engine::BoxCollider2D>();
                box.setSize({1.2f, 2.8f});
                box.setOffset({-0.9f, 0});
                box.setLayer(kWeapon);
                w.addComponent<Counter>();
            }
            if (i % 6 == 0) {  // a support area around it
                auto& a = scene.createObject("area", &o);
                auto& ring = a.addComponent<engine::CircleCollider2D>();
                ring.setRadius(2.5f);
                ring.setLayer(kArea);
            }
        }
    });
    for (auto _ : state) bench.step();
    report(state, bench.world());
}

BENCHMARK(BM_PhysicsBattleStep)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_PhysicsMostlyStillStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> reaches;
    Bench bench([n, &reaches](engine::Scene& scene) {
        engine::Random random(42);
        for (int i = 0; i < n; ++i) {
            auto& o = scene.createObject("unit");
            o.setLocalPosition({random.range(0.0f, n * 0.5f), random.range(-1.0f, 1.0f), 0});
            o.addComponent<engine::CircleCollider2D>().setRadius(0.45f);
            o.addComponent<Counter>();
            if (i % 8 == 0) {
                auto& rb = o.addComponent<engine::Rigidbody2D>();
                rb.setGravityScale(0);
                rb.setVelocity({i % 16 ? 1.5f : -1.5f, 0});
            }
            if (i % 3 == 0) {
                auto& w = scene.createObject("reach", &o);
                auto& box = w.addComponent<engine::BoxCollider2D>();
                box.setSize({1.2f, 2.8f});
                box.setOffset({-0.9f, 0});
                w.addComponent<Counter>();
                reaches.push_back(&w);
            }
        }
    });
    for (auto _ : state) {
        bench.step();
        // One reach in ten flicks each step: an attack's collider on, then off.
        for (std::size_t r = static_cast<std::size_t>(bench.steps()) % 10; r < reaches.size(); r += 10)
            reaches[r]->setActive(!reaches[r]->activeSelf());
    }
    report(state, bench.world());
}

BENCHMARK(BM_PhysicsMostlyStillStep)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
