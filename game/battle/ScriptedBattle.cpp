/*
 * Drives a battle from outside: a hook before each engine frame finds the battle's controller,
 * lets the script act, then the bot, and counts the frame. Attach reads the profile before it adds
 * the hook, so Report can set the outcome against the state before the battle. The first battle
 * scene met is remembered in battle_, and once finished_ is set the hook does nothing more.
 */
#include "game/battle/ScriptedBattle.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHttpClient.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"

namespace Com::Quenby::Ostral {

namespace {
constexpr const char* kBattleScene = "BattleStage";
}

ScriptedBattle::ScriptedBattle(BattleScript script, std::optional<BattleBot> bot, bool stopAtEnd)
    : script_(std::move(script)), bot_(std::move(bot)), stopAtEnd_(stopAtEnd) {}

void ScriptedBattle::Attach(engine::Engine& engine) {
    Begin();
    // The hook holds this object and the engine by address, so both must outlive the run.
    engine.onBeforeFrame([this, &engine] { BeforeFrame(engine); });
}

StageCtrl* ScriptedBattle::Ctrl(engine::Engine& engine) const {
    engine::Scene* scene = engine.scene();
    if (!scene || scene->name() != kBattleScene) return nullptr;
    engine::GameObject* o = scene->findByName("StageCtrl");
    return o ? o->getComponent<StageCtrl>() : nullptr;
}

bool ScriptedBattle::ended(engine::Engine& engine) const {
    const StageCtrl* ctrl = Ctrl(engine);
    // A failed set-up counts as an end, so a stopAtEnd_ run also quits when no battle could begin.
    return ctrl && ctrl->started() && (ctrl->isEpilogue || !ctrl->setUpError().empty());
}

void ScriptedBattle::BeforeFrame(engine::Engine& engine) {
    if (finished_) return;
    StageCtrl* ctrl = Ctrl(engine);
    if (!battle_) {
        if (!ctrl) return;
        // Kept only to compare addresses; a different current scene ends the driving.
        battle_ = engine.scene();
    } else if (!ctrl || engine.scene() != battle_) {
        // The player went on: a later battle is the player's own.
        finished_ = true;
        return;
    }
    if (ctrl->started()) {
        if (stopAtEnd_ && ended(engine)) {
            finished_ = true;
            engine.quit();
            return;
        }
        script_.Step(engine, *ctrl);
        if (bot_) bot_->Step(*ctrl);
    }
    // Also counts frames in which the controller has not started yet.
    ++frames_;
}

nlohmann::json ScriptedBattle::Report(engine::Engine& engine) const {
    StageCtrl* ctrl = Ctrl(engine);
    if (!ctrl) return {{"error", "no battle was played"}, {"seed", engine.random().seed()}, {"frames", frames_}};
    nlohmann::json report = BattleReport(engine, *ctrl, engine.random().seed(), frames_);
    report["scriptActions"] = script_.done();
    report.update(BattleOutcome::Report(*ctrl, before_));
    auto* http = dynamic_cast<engine::HeadlessHttpClient*>(engine.findService<engine::HttpClient>());
    if (http && !http->requests().empty()) {
        // Only the last recorded request is reported, and a field name that occurs twice keeps its
        // last value.
        nlohmann::json form = nlohmann::json::object();
        for (const auto& f : http->requests().back().form.fields()) form[f.name] = f.value;
        form.erase("tmnTime");
        report["upload"] = form;
    }
    if (bot_)
        report["bot"] = {{"name", bot_->name()},
                         {"summons", bot_->summons()},
                         {"levelUps", bot_->levelUps()},
                         {"rushes", bot_->rushes()}};
    return report;
}

}  // namespace Com::Quenby::Ostral
