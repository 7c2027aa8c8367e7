#include "game/scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/content/RegisterComponents.h"
#include "game/scenes/BattleStageScene.h"

namespace Com::Quenby::Ostral {

void RegisterScenes(engine::Engine& engine) {
    RegisterComponents(engine.components());
    // The battle is the first screen until the menus exist.
    engine.scenes().registerScene("BattleStage", BuildBattleStage);
}

}  // namespace Com::Quenby::Ostral
