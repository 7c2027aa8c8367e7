#include "game/scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/content/RegisterComponents.h"
#include "game/scenes/BanScene.h"
#include "game/scenes/BattleStageScene.h"
#include "game/scenes/TopmenuScene.h"

namespace Com::Quenby::Ostral {

void RegisterScenes(engine::Engine& engine) {
    RegisterComponents(engine.components());
    // The battle is the first screen until the menus exist.
    engine.scenes().registerScene("BattleStage", BuildBattleStage);
    // Where the battle's result leads; a plain screen until the menus are built.
    engine.scenes().registerScene("Topmenu", BuildTopmenu);
    engine.scenes().registerScene("Ban", BuildBan);
}

}  // namespace Com::Quenby::Ostral
