#include "game/scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace Com::Quenby::Ostral {

void RegisterScenes(engine::Engine& engine) {
    // The battle is the first screen until the menus exist.
    engine.scenes().registerScene("BattleStage", [](engine::Scene& scene) {
        scene.createObject("StageCtrl");
    });
}

}  // namespace Com::Quenby::Ostral
