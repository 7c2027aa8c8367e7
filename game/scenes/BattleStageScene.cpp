#include "game/scenes/BattleStageScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiRect.h"
#include "game/battle/StageCtrl.h"
#include "game/core/PhysicsLayer.h"
#include "game/network/PostResult.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/MainCamera.h"
#include "game/ui/CameraAspect.h"
#include "game/ui/ScrollRangeRefit.h"
#include "game/unit/ObjectPool.h"

namespace Com::Quenby::Ostral {

namespace {

// Background sets: three per place, numbered from 1 as the stage headers'
// background numbers are.
constexpr int kBackgroundSets = 9;

// Pads the set number to two digits: set 1 with "near" gives "Backgrounds/01/near", while a number
// of two digits is used unchanged.
std::string BackgroundSprite(int set, const char* layer) {
    std::string n = std::to_string(set);
    if (n.size() < 2) n.insert(0, "0");
    return "Backgrounds/" + n + "/" + layer;
}

}  // namespace

void BuildBattleStage(engine::Scene& scene) {
    PhysicsLayer::Configure(scene.system<engine::PhysicsWorld>());

    // The field is 10 units high and scrolls sideways: a screen narrower
    // than 16:9 shows its full height and less of its width.
    AddMainCamera(scene).gameObject().getComponent<Utility::CameraAspect>()->keepsHeight = true;

    // The field: the controller's object is layer 1 and the parent of the
    // bases, the units and the two far layers.
    engine::GameObject& field = scene.createObject("StageCtrl");
    field.addComponent<engine::SpriteRenderer>();
    auto& rect = field.addComponent<engine::UiRect>();
    rect.setSize({60.0f, 10.0f});
    field.addComponent<Common::ObjectPool>();
    auto& ctrl = field.addComponent<StageCtrl>();
    ctrl.postResult = &field.addComponent<Network::PostResult>();
    field.addComponent<ScrollRangeRefit>().stageCtrl = &ctrl;
    engine::GameObject& stage2 = scene.createObject("Stage2", &field);
    stage2.setLocalPosition({0.0f, 0.0f, 20.0f});
    stage2.addComponent<engine::SpriteRenderer>();
    engine::GameObject& stage3 = scene.createObject("Stage3", &field);
    stage3.setLocalPosition({0.0f, 0.0f, 40.0f});
    stage3.addComponent<engine::SpriteRenderer>();
    ctrl.stage1 = &field;
    ctrl.stage2 = &stage2;
    ctrl.stage3 = &stage3;
    for (int set = 1; set <= kBackgroundSets; ++set) {
        ctrl.spriteStage1.push_back(BackgroundSprite(set, "near"));
        ctrl.spriteStage2.push_back(BackgroundSprite(set, "middle"));
        ctrl.spriteStage3.push_back(BackgroundSprite(set, "far"));
    }

    ctrl.unitIconAtlas = "Icons";
    BuildBattleHud(scene, ctrl);
}

}  // namespace Com::Quenby::Ostral
