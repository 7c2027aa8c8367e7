// Figures for the animator: 1,000 (and a battle's 60) animators stepped per
// frame, walking
// (tracks and events on a looping clip) and fighting (triggers, exit-time
// transitions, state changes every few frames).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/AnimationLibrary.h"
#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {

// One step is a frame at 30 per second, so at speed 1 the 0.8 s walking clip spans 24 steps and
// the 0.5 s attack clip 15.
constexpr float kFrame = 1.0f / 30.0f;

// Attack and damage go back through two exit-time transitions with opposite isForward conditions,
// so exactly one of them fits whichever way the unit was last told to go. Neither benchmark sets
// isDestroy, so the anyState entry is there to be checked, not taken.
const char* kController = R"({
  "parameters": [{"name": "isForward", "type": "bool"}, {"name": "isDestroy", "type": "bool"},
                 {"name": "doAttack", "type": "trigger"}, {"name": "doDamage", "type": "trigger"},
                 {"name": "moveSpeed", "type": "float", "default": 1},
                 {"name": "attackCycle", "type": "float", "default": 1}],
  "defaultState": "u@wait",
  "states": [
    {"name": "u@wait", "clip": {"length": 1, "loop": true, "tracks": [
        {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, 0.1]}, {"time": 1, "value": [0, 0]}]}]},
     "transitions": [{"to": "u@forward", "conditions": [{"parameter": "isForward"}]},
                     {"to": "u@attack", "conditions": [{"parameter": "doAttack"}]},
                     {"to": "u@damage", "conditions": [{"parameter": "doDamage"}]}]},
    {"name": "u@forward", "speedParameter": "moveSpeed",
     "clip": {"length": 0.8, "loop": true,
              "tracks": [{"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": -5}, {"time": 0.4, "value": 5}, {"time": 0.8, "value": -5}]},
                         {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0.2, 0]}, {"time": 0.4, "value": [0.3, 0.1]}, {"time": 0.8, "value": [0.2, 0]}]}],
              "events": [{"time": 0.4, "operation": "PlayForwardSE"}]},
     "transitions": [{"to": "u@wait", "conditions": [{"parameter": "isForward", "mode": "ifNot"}]},
                     {"to": "u@attack", "conditions": [{"parameter": "doAttack"}]},
                     {"to": "u@damage", "conditions": [{"parameter": "doDamage"}]}]},
    {"name": "u@attack", "speedParameter": "attackCycle",
     "clip": {"length": 0.5, "tracks": [{"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 60}, {"time": 0.5, "value": 0}]}],
              "events": [{"time": 0.2, "operation": "SetAttackRound", "int": 1}, {"time": 0.5, "operation": "OnCompleteAttack"}]},
     "transitions": [{"to": "u@forward", "exitTime": 1, "conditions": [{"parameter": "isForward"}]},
                     {"to": "u@wait", "exitTime": 1, "conditions": [{"parameter": "isForward", "mode": "ifNot"}]}]},
    {"name": "u@damage", "clip": {"length": 0.3, "events": [{"time": 0, "operation": "DamageTween", "float": 0.3}]},
     "transitions": [{"to": "u@forward", "exitTime": 1, "conditions": [{"parameter": "isForward"}]},
                     {"to": "u@wait", "exitTime": 1, "conditions": [{"parameter": "isForward", "mode": "ifNot"}]}]},
    {"name": "u@destroy", "clip": {"length": 0.6}}
  ],
  "anyState": [{"to": "u@destroy", "conditions": [{"parameter": "isDestroy"}]}]
})";

class Receiver : public engine::Component {
public:
    int calls = 0;
    void awake() override {
        // These names must match the "operation" values of the clips' events in kController. The
        // handler only raises a counter, which keeps the receiver's own work in a timed step
        // small.
        for (const char* op : {"PlayForwardSE", "SetAttackRound", "OnCompleteAttack", "DamageTween"})
            answer(op, [this](const engine::EventArgs&) { ++calls; });
    }
};

struct Field {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    std::vector<engine::Animator*> animators;

    // Parses the controller once and gives it to each animator, so building more units adds no
    // parsing. The scene's own builder is empty because the units are created here, where their
    // animators can be collected for the benchmarks.
    explicit Field(int count) : engine(options()) {
        engine.scenes().registerScene("B", [](engine::Scene&) {});
        scene = &engine.scenes().loadNow("B");
        auto controller =
            engine::AnimationLibrary::of(engine).parseController(nlohmann::json::parse(kController), "bench");
        for (int i = 0; i < count; ++i) {
            auto& unit = scene->createObject("unit");
            // The child names and nesting have to spell the track paths "Body" and "Body/Arm" of
            // kController.
            auto& body = scene->createObject("Body", &unit);
            scene->createObject("Arm", &body);
            unit.addComponent<Receiver>();
            animators.push_back(&unit.addComponent<engine::Animator>(controller));
        }
    }
    // Static because it runs in the initializer of engine, before the other members are set up.
    static engine::EngineOptions options() {
        engine::EngineOptions o;
        o.logToStderr = false;
        return o;
    }
};

void BM_StepWalking(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)));
    for (auto* a : f.animators) a->setBool("isForward", true);
    auto& system = f.scene->system<engine::AnimationSystem>();
    // One untimed step keeps the work of the first step, with isForward already set, out of the
    // figures.
    system.step(kFrame);
    for (auto _ : state) system.step(kFrame);
    // Counts animator steps, not frames: 500 iterations over 60 animators are 30,000 items, so the
    // rates of the two field sizes can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWalking)->Arg(1000)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_StepFighting(benchmark::State& state) {
    Field f(static_cast<int>(state.range(0)));
    auto& system = f.scene->system<engine::AnimationSystem>();
    system.step(kFrame);
    // Carries on across iterations, because the schedule below depends on the running frame
    // number.
    std::size_t frame = 0;
    for (auto _ : state) {
        // Each unit attacks every 20 frames and is hit every 45, staggered.
        for (std::size_t i = 0; i < f.animators.size(); ++i) {
            // Adding i spreads the triggers over the frames: of 1,000 units 50 attack in each
            // frame, of 60 units 3. Unit 0 attacks at frames 0, 20 and 40, unit 5 at 15 and 35.
            // Setting the parameters is part of the measured time.
            if ((frame + i) % 20 == 0) f.animators[i]->setTrigger("doAttack");
            if ((frame + i) % 45 == 0) f.animators[i]->setTrigger("doDamage");
            // Flips the walking order every 60 frames, or 2 s. Unit 0 gets true at frame 0, false
            // at 60 and true at 120; unit 1 gets false at 59 and true at 119. In between the flag
            // stays, and decides which state an ended attack or hit returns to.
            if ((frame + i) % 60 == 0) f.animators[i]->setBool("isForward", ((frame + i) / 60) % 2 == 0);
        }
        system.step(kFrame);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFighting)->Arg(1000)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
