#include "game/scenes/BattleStageScene.h"

#include <string>

#include "engine/AnimationLibrary.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "game/battle/LifePoint.h"
#include "game/battle/StageCtrl.h"
#include "game/core/PhysicsLayer.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/MainCamera.h"
#include "game/network/PostResult.h"
#include "game/unit/ObjectPool.h"

namespace Com::Quenby::Ostral {

namespace {

// Background sets: three per place, numbered from 1 as the stage headers'
// background numbers are.
constexpr int kBackgroundSets = 9;

std::string BackgroundSprite(int set, const char* layer) {
    std::string n = std::to_string(set);
    if (n.size() < 2) n.insert(0, "0");
    return "Backgrounds/" + n + "/" + layer;
}

engine::TextLabel& Label(engine::Scene& scene, const char* name, engine::Vec3 position, float size,
                         engine::TextLabel::Alignment alignment = engine::TextLabel::Alignment::Center) {
    engine::GameObject& o = scene.createObject(name);
    o.setLocalPosition(position);
    auto& label = o.addComponent<engine::TextLabel>();
    label.setFontSize(size);
    label.setAlignment(alignment);
    return label;
}

engine::GameObject& Hidden(engine::Scene& scene, const char* name, engine::Vec3 position = {}) {
    engine::GameObject& o = scene.createObject(name);
    o.setLocalPosition(position);
    return o;
}

// The level-up and level-down pulses of the summon-point label.
const nlohmann::json& SummonPointController() {
    static const nlohmann::json def = nlohmann::json::parse(R"({
        "parameters": [],
        "defaultState": "SummonPointString@idle",
        "states": [
            {"name": "SummonPointString@idle"},
            {"name": "SummonPointString@levelup",
             "clip": {"name": "levelup", "length": 0.4, "tracks": [
                 {"path": "", "property": "scale", "keys": [
                     {"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [1.4, 1.4, 1]},
                     {"time": 0.4, "value": [1, 1, 1]}]},
                 {"path": "", "property": "color", "keys": [
                     {"time": 0, "value": [1, 0.9, 0.3, 1]}, {"time": 0.4, "value": [1, 1, 1, 1]}]}]},
             "transitions": [{"to": "SummonPointString@idle", "exitTime": 1.0}]},
            {"name": "SummonPointString@leveldown",
             "clip": {"name": "leveldown", "length": 0.4, "tracks": [
                 {"path": "", "property": "scale", "keys": [
                     {"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [0.8, 0.8, 1]},
                     {"time": 0.4, "value": [1, 1, 1]}]}]},
             "transitions": [{"to": "SummonPointString@idle", "exitTime": 1.0}]}
        ]})");
    return def;
}

LifePoint& Gauge(engine::Scene& scene, const char* name, engine::Vec3 position, LifePoint::direction dir,
                 const char* front) {
    engine::GameObject& g = scene.createObject(name);
    g.setLocalPosition(position);
    const char* bars[] = {"LifePoint1", "LifePoint2", "LifePoint3"};
    const char* sprites[] = {front, "UI/gauge_trail", "UI/gauge_back"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& bar = scene.createObject(bars[i], &g);
        bar.setLocalPosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        bar.addComponent<engine::SpriteRenderer>().setSprite(sprites[i]);
    }
    auto& gauge = g.addComponent<LifePoint>();
    gauge.scaleX = 400.0f;  // bars are 0.01 units wide at scale 1: 4 units at full life
    gauge.scaleY = 0.3f;
    gauge.gaugeDirection = dir;
    return gauge;
}

}  // namespace

void BuildBattleStage(engine::Scene& scene) {
    PhysicsLayer::Configure(scene.system<engine::PhysicsWorld>());

    AddMainCamera(scene);

    // The field: the controller's object is layer 1 and the parent of the
    // bases, the units and the two far layers.
    engine::GameObject& field = scene.createObject("StageCtrl");
    field.addComponent<engine::SpriteRenderer>();
    auto& rect = field.addComponent<engine::UiRect>();
    rect.setSize({60.0f, 10.0f});
    field.addComponent<Common::ObjectPool>();
    auto& ctrl = field.addComponent<StageCtrl>();
    ctrl.postResult = &field.addComponent<Network::PostResult>();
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

    // HUD labels.
    ctrl.timeString = &Label(scene, "TimeString", {0.0f, 4.5f, kHudDepth}, 0.6f);
    ctrl.stageString = &Label(scene, "StageString", {-7.6f, 4.72f, kHudDepth}, 0.45f, engine::TextLabel::Alignment::Left);
    ctrl.summonPointString = &Label(scene, "SummonPointString", {6.2f, -2.4f, kHudDepth}, 0.5f);
    auto& pulse = ctrl.summonPointString->gameObject().addComponent<engine::Animator>();
    pulse.setController(engine::AnimationLibrary::of(scene.engine()).controller(SummonPointController(),
                                                                                "BattleStage SummonPointString"));
    ctrl.playerLPString = &Label(scene, "PlayerLPString", {6.0f, 3.8f, kHudDepth}, 0.35f);
    ctrl.enemyLPString = &Label(scene, "EnemyLPString", {-6.0f, 3.8f, kHudDepth}, 0.35f);
    Gauge(scene, "LifePointPlayer", {6.0f, 4.2f, kHudDepth}, LifePoint::direction::LEFT, "UI/gauge_ally");
    Gauge(scene, "LifePointBoss", {-6.0f, 4.2f, kHudDepth}, LifePoint::direction::RIGHT, "UI/gauge_enemy");

    // Result display, shown at the end of the battle.
    ctrl.panel = &Hidden(scene, "Panel", {0.0f, 0.0f, kHudDepth - 1.0f});
    ctrl.panel->setActive(false);
    ctrl.resultString = &Label(scene, "ResultString", {0.0f, 1.5f, kHudDepth - 1.5f}, 0.9f).gameObject();
    ctrl.getString = &Label(scene, "GetString", {-2.0f, 0.0f, kHudDepth - 1.5f}, 0.5f).gameObject();
    ctrl.amountString = &Label(scene, "AmountString", {2.0f, 0.0f, kHudDepth - 1.5f}, 0.5f).gameObject();
    ctrl.expString = &Label(scene, "ExpString", {0.0f, -0.8f, kHudDepth - 1.5f}, 0.5f).gameObject();
    ctrl.newUnitIcon = &Hidden(scene, "NewUnitIcon", {-1.5f, -2.0f, kHudDepth - 1.5f});
    ctrl.newUnitIcon->addComponent<engine::SpriteRenderer>();
    ctrl.newUnitString = &Label(scene, "NewUnitString", {1.0f, -2.0f, kHudDepth - 1.5f}, 0.45f).gameObject();

    ctrl.unitIconAtlas = "Icons";
    BuildBattleHud(scene, ctrl);
}

}  // namespace Com::Quenby::Ostral
