/*
 * Follows a script through the scenes of a run by two engine hooks: a scene load settles the
 * screen being left and picks the next section, and the hook before each frame steps the active
 * actions. At most one of battle_ and actions_ is set, because Loading clears both before it fills
 * one. Errors move into errors_ when a screen is left or when Report closes the run.
 */
#include "game/scenes/ScriptedRun.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace Com::Quenby::Ostral {

namespace {
constexpr const char* kBattleScene = "BattleStage";
}

ScriptedRun::ScriptedRun(SceneScript script) : script_(std::move(script)) {}

void ScriptedRun::Attach(engine::Engine& engine) {
    for (const auto& s : script_.sections())
        if (!engine.scenes().has(s.scene))
            throw std::runtime_error("section @" + s.scene + ": there is no scene of that name");
    // Both hooks keep this object's address, so it must stay in place and outlive their use.
    engine.scenes().onLoad([this, &engine](const std::string& scene) { Loading(engine, scene); });
    engine.onBeforeFrame([this, &engine] { BeforeFrame(engine); });
}

void ScriptedRun::Collect(const BattleScript& actions) {
    for (const auto& e : actions.errors())
        errors_.push_back({{"scene", scene_}, {"line", e.line}, {"action", e.action}, {"error", e.message}});
    scriptQuit_ = scriptQuit_ || actions.quitAsked();
}

void ScriptedRun::ReportBattle(engine::Engine& engine) {
    if (!battle_ || battleReported_) return;
    battleReported_ = true;
    battles_.push_back(battle_->Report(engine));
}

void ScriptedRun::Loading(engine::Engine& engine, const std::string& scene) {
    // The screen being left still exists: its battle can still report.
    if (battle_) {
        ReportBattle(engine);
        Collect(battle_->script());
        battle_.reset();
    }
    if (actions_) {
        Collect(*actions_);
        actions_.reset();
    }
    scene_ = scene;
    scenes_.push_back(scene);
    // A scene not yet in the map counts from 0, so its first load asks for section 1.
    const SceneScript::Section* section = script_.SectionFor(scene, ++loads_[scene]);
    BattleScript actions = section ? section->actions : BattleScript();
    if (scene == kBattleScene) {
        // A battle without a section still gets a player, with no actions, so that it is reported.
        battle_.emplace(std::move(actions), std::nullopt, false);
        battle_->Begin();
        battleReported_ = false;
    } else if (section) {
        actions_ = std::move(actions);
    }
    fresh_ = true;
}

void ScriptedRun::BeforeFrame(engine::Engine& engine) {
    engine::Scene* scene = engine.scene();
    if (!scene) return;
    if (battle_) {
        // Reported as ostral-sim reports it: before the frame after the end.
        if (battle_->ended(engine)) ReportBattle(engine);
        battle_->BeforeFrame(engine);
        return;
    }
    if (!actions_) return;
    // The frame about to run has this time; actions start after the
    // scene's first frame, when every component of it has started.
    const double now = engine.time().time() + engine.time().deltaTime();
    // If the first frame has time 10.0, started_ becomes 10.0 and nothing is stepped; a next frame
    // at 10.02 steps the actions to 0.02.
    if (fresh_) {
        fresh_ = false;
        started_ = now;
        return;
    }
    actions_->Step(*scene, now - started_);
}

// Errors of the current screen are not in errors_ yet, so the live lists are asked too.
bool ScriptedRun::failed() const {
    if (!errors_.empty()) return true;
    if (battle_ && !battle_->script().errors().empty()) return true;
    return actions_ && !actions_->errors().empty();
}

nlohmann::json ScriptedRun::Report(engine::Engine& engine) {
    ReportBattle(engine);
    if (battle_) Collect(battle_->script());
    if (actions_) Collect(*actions_);
    battle_.reset();
    actions_.reset();
    // Needs the Collect calls above, which carry the last screen's quit into scriptQuit_.
    const bool quitByItself = engine.quitRequested() && !scriptQuit_;
    return {{"scene", engine.scene() ? engine.scene()->name() : std::string()},
            {"scenes", scenes_},
            {"frames", engine.time().frameCount()},
            {"quit", quitByItself},
            {"battles", battles_},
            {"errors", errors_}};
}

}  // namespace Com::Quenby::Ostral
