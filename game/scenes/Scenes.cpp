#include "game/scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/content/RegisterComponents.h"
#include "game/scenes/BanScene.h"
#include "game/scenes/BattleStageScene.h"
#include "game/scenes/FormationScene.h"
#include "game/scenes/OnlineMatchScene.h"
#include "game/scenes/OptionsScene.h"
#include "game/scenes/TermsScene.h"
#include "game/scenes/TitleScene.h"
#include "game/scenes/TopmenuScene.h"

namespace Com::Quenby::Ostral {

namespace {

// A menu's components wake once the whole screen is built, with the fields
// the builder set (a fade button's panel, say).
engine::SceneManager::Builder Menu(void (*build)(engine::Scene&)) {
    return [build](engine::Scene& scene) {
        scene.suspendLifecycle();
        build(scene);
        scene.resumeLifecycle();
    };
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    RegisterComponents(engine.components());
    // The title first: the game starts there.
    engine.scenes().registerScene("Start", Menu(BuildStart));
    engine.scenes().registerScene("Terms", Menu(BuildTerms));
    engine.scenes().registerScene("Topmenu", Menu(BuildTopmenu));
    engine.scenes().registerScene("Formation", Menu(BuildFormation));
    engine.scenes().registerScene("BattleStage", BuildBattleStage);
    engine.scenes().registerScene("Options", Menu(BuildOptions));
    engine.scenes().registerScene("OnlineMatch", Menu(BuildOnlineMatch));
    engine.scenes().registerScene("Ban", BuildBan);
}

}  // namespace Com::Quenby::Ostral
