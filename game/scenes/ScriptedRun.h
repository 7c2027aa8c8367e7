#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/ScriptedBattle.h"
#include "game/scenes/SceneScript.h"

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

// Plays a script with sections through every screen it visits: each scene
// load picks the section for that load of that scene and plays it from the
// scene's first frame; a battle's section is played by a ScriptedBattle,
// which also reports the battle. Once attached it runs before every frame
// of Engine::run.
class ScriptedRun {
public:
    explicit ScriptedRun(SceneScript script);

    // Before the first scene is loaded. Throws std::runtime_error when a
    // section names a scene that is not registered.
    void Attach(engine::Engine& engine);

    // The one-line report: `scene` (the current one), `scenes` (every scene
    // loaded, in order), `frames`, `quit` (the application quit by itself,
    // not by the script's quit), `battles` (each battle's report as ostral-
    // sim prints it) and `errors` (actions that could not act: scene, line,
    // action, error).
    nlohmann::json Report(engine::Engine& engine);
    // Whether some action could not act.
    bool failed() const;

private:
    void Loading(engine::Engine& engine, const std::string& scene);
    void BeforeFrame(engine::Engine& engine);
    // Takes the errors of the screen's actions into the run's list.
    void Collect(const BattleScript& actions);
    // Records the battle's report once: at its end, when it is left, or at
    // the end of the run.
    void ReportBattle(engine::Engine& engine);

    SceneScript script_;
    std::vector<std::string> scenes_;
    std::map<std::string, int, std::less<>> loads_;
    std::string scene_;                    // the scene the actions play on
    std::optional<BattleScript> actions_;  // the current screen's, outside battles
    std::optional<ScriptedBattle> battle_;
    bool battleReported_ = false;
    bool fresh_ = false;    // the scene has not run its first frame yet
    double started_ = 0.0;  // the engine time of the scene's first frame
    bool scriptQuit_ = false;
    nlohmann::json battles_ = nlohmann::json::array();
    nlohmann::json errors_ = nlohmann::json::array();
};

}  // namespace Com::Quenby::Ostral
