#include "game/scenes/BattleHud.h"

#include <vector>

#include "engine/AnimationLibrary.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "game/battle/BattleUnits.h"
#include "game/battle/BtnIncUp.h"
#include "game/battle/BtnMaxUp.h"
#include "game/battle/BtnReturn.h"
#include "game/battle/BtnRush.h"
#include "game/battle/LifePoint.h"
#include "game/battle/StageCtrl.h"
#include "game/battle/Tutorial.h"
#include "game/core/Const.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/PausePanel.h"
#include "game/ui/BattleSetUpError.h"
#include "game/ui/BgmCtrl.h"
#include "game/ui/BtnBattlePause.h"
#include "game/ui/BtnToTopMenu.h"
#include "game/ui/CoverView.h"
#include "game/ui/ResultPanelSide.h"
#include "game/ui/SceneCtrl.h"
#include "game/ui/ScreenAnchor.h"

namespace Com::Quenby::Ostral {

namespace {

// A pressed button dips and comes back.
const nlohmann::json& PushController() {
    // Parsed once, on first use, and shared by the buttons. The trigger moves idle to push, whose
    // clip shrinks the object to 0.88 at 0.08 s and restores it at 0.2 s; exit time 1.0 then leads
    // back to idle at the clip's end. The empty track path addresses the animated object itself.
    static const nlohmann::json def = nlohmann::json::parse(R"({
        "parameters": [{"name": "push", "type": "trigger"}],
        "defaultState": "idle",
        "states": [
            {"name": "idle", "transitions": [{"to": "push", "conditions": [{"parameter": "push"}]}]},
            {"name": "push",
             "clip": {"name": "push", "length": 0.2, "tracks": [
                 {"path": "", "property": "scale", "keys": [
                     {"time": 0, "value": [1, 1, 1]}, {"time": 0.08, "value": [0.88, 0.88, 1]},
                     {"time": 0.2, "value": [1, 1, 1]}]}]},
             "transitions": [{"to": "idle", "exitTime": 1.0}]}
        ]})");
    return def;
}

// Returns the label and not its object, so callers can keep a pointer to it and change the text
// later. With no text given it starts empty.
engine::TextLabel& Text(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec3 position,
                        float size, const char* text = "") {
    engine::GameObject& o = scene.createObject(name, parent);
    o.setLocalPosition(position);
    auto& label = o.addComponent<engine::TextLabel>();
    label.setFontSize(size);
    label.setText(text);
    return label;
}

// A button object: its picture, a rectangle to touch and the push pulse.
engine::GameObject& ButtonObject(engine::Scene& scene, const char* name, engine::GameObject* parent,
                                 engine::Vec3 position, const char* sprite, engine::Vec2 size) {
    // Children such as the caption are added by the caller. They follow the push pulse, since it
    // scales this parent object.
    engine::GameObject& o = scene.createObject(name, parent);
    o.setLocalPosition(position);
    o.addComponent<engine::SpriteRenderer>().setSprite(sprite);
    o.addComponent<engine::UiRect>().setSize(size);
    o.addComponent<engine::Animator>().setController(
        engine::AnimationLibrary::of(scene.engine()).controller(PushController(), "BattleStage push"));
    return o;
}

// A hint, kept at its place from the screen's `anchor`.
engine::GameObject& Hint(engine::Scene& scene, const char* name, engine::Vec3 position, engine::Vec2 anchor,
                         const char* ja, const char* en) {
    engine::GameObject& o = scene.createObject(name);
    o.setLocalPosition(position);
    o.addComponent<engine::SpriteRenderer>().setSprite("UI/hint");
    o.addComponent<Tutorial>();
    Utility::ScreenAnchor::Add(o, anchor);
    MenuParts::Caption(scene, "Text", &o, {0.0f, 0.0f, -0.1f}, 0.3f, MenuParts::kInk, ja, en);
    o.setActive(false);
    return o;
}

// A root kept at an edge, a corner or the centre of the screen (`anchor`,
// as ScreenAnchor); its children are placed from that point of the 16:9
// reference view.
engine::GameObject& Group(engine::Scene& scene, const char* name, engine::Vec2 anchor) {
    engine::GameObject& o = scene.createObject(name);
    o.setLocalPosition({anchor.x * Utility::ScreenAnchor::ReferenceHalfWidth,
                        anchor.y * Utility::ScreenAnchor::ReferenceHalfHeight, kHudDepth});
    Utility::ScreenAnchor::Add(o, anchor);
    return o;
}

// A dark, half-clear plate behind HUD text, so white numbers read on white
// clouds as well as on the ground.
void Plate(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject& o = scene.createObject("Plate", &parent);
    o.setLocalPosition({centre.x, centre.y, 0.05f});
    o.setLocalScale({size.x, size.y, 1.0f});
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.setSprite("UI/Menu/fade");
    r.setColor({0.08f, 0.06f, 0.12f, 0.55f});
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

LifePoint& Gauge(engine::Scene& scene, const char* name, engine::GameObject& parent, engine::Vec3 position,
                 LifePoint::direction dir, const char* front) {
    engine::GameObject& g = scene.createObject(name, &parent);
    g.setLocalPosition(position);
    const char* bars[] = {"LifePoint1", "LifePoint2", "LifePoint3"};
    const char* sprites[] = {front, "UI/gauge_trail", "UI/gauge_back"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& bar = scene.createObject(bars[i], &g);
        bar.setLocalPosition({0.0f, 0.0f, 0.01f * static_cast<float>(i)});
        bar.addComponent<engine::SpriteRenderer>().setSprite(sprites[i]);
    }
    auto& gauge = g.addComponent<LifePoint>();
    gauge.scaleX = 400.0f;  // bars are 0.01 units wide at scale 1: 4 units at full life
    gauge.scaleY = 0.3f;
    gauge.gaugeDirection = dir;
    return gauge;
}

// The top of the screen: the stage, the clock, both bases' life (the
// boss's at the left, the player's at the right) and the pause button.
void BuildTopBar(engine::Scene& scene, StageCtrl& ctrl) {
    using Align = engine::TextLabel::Alignment;
    engine::GameObject& left = Group(scene, "HudTopLeft", {-1.0f, 1.0f});
    Plate(scene, left, {2.89f, -0.75f}, {4.6f, 1.4f});
    ctrl.stageString = &Text(scene, "StageString", &left, {1.29f, -0.28f, 0.0f}, 0.45f);
    ctrl.stageString->setAlignment(Align::Left);
    Gauge(scene, "LifePointBoss", left, {2.89f, -0.8f, 0.0f}, LifePoint::direction::RIGHT, "UI/gauge_enemy");
    ctrl.enemyLPString = &Text(scene, "EnemyLPString", &left, {2.89f, -1.2f, 0.0f}, 0.35f);

    engine::GameObject& right = Group(scene, "HudTopRight", {1.0f, 1.0f});
    Plate(scene, right, {-2.89f, -1.0f}, {4.6f, 0.9f});
    Gauge(scene, "LifePointPlayer", right, {-2.89f, -0.8f, 0.0f}, LifePoint::direction::LEFT, "UI/gauge_ally");
    ctrl.playerLPString = &Text(scene, "PlayerLPString", &right, {-2.89f, -1.2f, 0.0f}, 0.35f);

    engine::GameObject& top = Group(scene, "HudTop", {0.0f, 1.0f});
    Plate(scene, top, {0.0f, -0.5f}, {1.7f, 0.8f});
    ctrl.timeString = &Text(scene, "TimeString", &top, {0.0f, -0.5f, 0.0f}, 0.6f);
    engine::GameObject& pause = scene.createObject("BtnPause", &top);
    pause.setLocalPosition({1.55f, -0.5f, 0.0f});
    pause.setLocalScale({0.7f, 0.7f, 1.0f});
    pause.addComponent<engine::SpriteRenderer>().setSprite("UI/Menu/button_round");
    pause.addComponent<engine::UiRect>().setSize({1.2f, 1.2f});
    pause.addComponent<Button::BtnBattlePause>().action = Button::BtnBattlePause::Action::Pause;
    engine::GameObject& glyph = scene.createObject("Icon", &pause);
    glyph.setLocalPosition({0.0f, 0.0f, -0.1f});
    glyph.addComponent<engine::SpriteRenderer>().setSprite("UI/Menu/icon_pause");
}

// The result panel, shown at the end of the battle: the outcome over the
// score with its captions, the unit a first win releases, and the way back
// to the top menu, on a panel of its own. It stands at one side of the
// screen, clear of the base the end scroll shows (ResultPanelSide).
void BuildResultPanel(engine::Scene& scene, StageCtrl& ctrl) {
    using MenuParts::kInk;
    engine::GameObject& panel =
        MenuParts::Picture(scene, "Panel", nullptr, {-5.3f, 0.6f, kHudDepth - 1.0f}, "UI/Menu/panel_dialog");
    panel.setLocalScale({0.85f, 0.85f, 1.0f});
    panel.addComponent<ResultPanelSide>().stageCtrl = &ctrl;
    Utility::ScreenAnchor::Add(panel, {-1.0f, 0.0f});
    panel.setActive(false);
    ctrl.panel = &panel;
    constexpr float kFront = MenuParts::kTextInFront;
    auto label = [&](const char* name, engine::Vec2 at, float size, const char* ja = "", const char* en = nullptr) {
        return &MenuParts::Caption(scene, name, &panel, {at.x, at.y, kFront}, size, kInk, ja, en).gameObject();
    };
    ctrl.resultString = label("ResultString", {0.0f, 1.3f}, 0.8f);
    ctrl.getString = label("GetString", {-1.4f, 0.3f}, 0.45f, "獲得スコア", "Score");
    ctrl.amountString = label("AmountString", {1.6f, 0.3f}, 0.6f);
    ctrl.expString =
        label("ExpString", {0.0f, -0.45f}, 0.34f, "合計スコアに加算されました", "Added to your total score");
    ctrl.newUnitIcon = &scene.createObject("NewUnitIcon", &panel);
    ctrl.newUnitIcon->setLocalPosition({-2.3f, -1.35f, kFront});
    ctrl.newUnitIcon->addComponent<engine::SpriteRenderer>();
    ctrl.newUnitString = label("NewUnitString", {0.5f, -1.35f}, 0.4f, Const::LabelNewUnit, "New unit!");
    for (engine::GameObject* o :
         {ctrl.resultString, ctrl.getString, ctrl.amountString, ctrl.expString, ctrl.newUnitIcon, ctrl.newUnitString})
        o->setActive(false);

    engine::GameObject& back =
        ButtonObject(scene, "BtnReturn", &panel, {0.0f, -2.3f, 2.0f * kFront}, "UI/btn_return", {2.6f, 0.9f});
    back.addComponent<Button::BtnReturn>();
    Text(scene, "Text", &back, {0.0f, 0.02f, kFront}, 0.4f, "OK");
}

// What shows when the battle cannot be set up: the menus' backdrop, the
// message and the reason on a panel, and the way back to the top menu.
void BuildSetUpError(engine::Scene& scene, StageCtrl& ctrl, std::vector<engine::GameObject*> hud) {
    using namespace MenuParts;
    engine::GameObject& root = scene.createObject("SetUpErrorPanel");
    // At the origin unscaled, where the camera looks: the backdrop covers
    // the view, the board is anchored (and shrunk on a narrow view) itself.
    root.setLocalPosition({0.0f, 0.0f, kHudDepth - 1.0f});
    Picture(scene, "Backdrop", &root, {0.0f, 0.0f, 0.5f}, "UI/Menu/title_far").addComponent<Utility::CoverView>();
    engine::GameObject& board = Picture(scene, "ErrorBoard", &root, {0.0f, 0.3f, 0.0f}, "UI/Menu/panel_dialog");
    Utility::ScreenAnchor::Add(board, {0.0f, 0.0f});
    Caption(scene, "Message", &board, {0.0f, 1.1f, kTextInFront}, 0.45f, kInk, "バトルを始められませんでした",
            "The battle could not be started");
    engine::TextLabel& detail = Caption(scene, "Detail", &board, {0.0f, -0.1f, kTextInFront}, 0.28f, kInk, "");
    detail.setMaxWidth(7.0f);
    Screen screen;
    screen.scene = &scene;
    AddButton<Button::BtnToTopMenu>(screen, "BtnToTopMenu", &board, {0.0f, -1.45f, kTextInFront}, "UI/Menu/button_blue",
                                    {3.6f, 1.0f}, "トップメニューへ", "To the top menu", 0.36f);
    root.setActive(false);

    auto& error = scene.createObject("BattleSetUpError").addComponent<BattleSetUpError>();
    error.stageCtrl = &ctrl;
    error.panel = &root;
    error.detail = &detail;
    error.hud = std::move(hud);
}

}  // namespace

void BuildBattleHud(engine::Scene& scene, StageCtrl& ctrl) {
    // Sound effects: 1 rush, 2 level-up, 3 summon; nothing at the start.
    engine::GameObject& se = scene.createObject("SceneCtrl");
    se.addComponent<SceneCtrl>().audioClip = {{""}, {"se_rush"}, {"se_levelup"}, {"se_summon"}};
    // Music: the battle's loop, then victory, draw and defeat.
    engine::GameObject& bgm = scene.createObject("BgmCtrl");
    auto& music = bgm.addComponent<BgmCtrl>();
    music.audioClips = {{"bgm_battle"}, {"bgm_win"}, {"bgm_draw"}, {"bgm_lose"}};
    ctrl.bgmCtrl = &bgm;

    BuildTopBar(scene, ctrl);

    // The formation row at the bottom left: the buttons sit at y 3.01 in the
    // holder, the bottom of the view.
    engine::GameObject& row = scene.createObject("BattleUnits");
    row.setLocalPosition({0.0f, -7.0f, kHudDepth});
    Utility::ScreenAnchor::Add(row, {-1.0f, -1.0f});
    auto& units = row.addComponent<BattleUnits>();
    units.stageCtrl = &ctrl.gameObject();
    units.unitIconAtlas = ctrl.unitIconAtlas;
    units.SelectFrame = &scene.createObject("SelectFrame", &row);
    ctrl.battleUnits = &row;

    // The bottom right: summon points over the rush, level-up and max-up buttons.
    engine::GameObject& corner = Group(scene, "HudBottomRight", {1.0f, -1.0f});
    Plate(scene, corner, {-2.69f, 2.6f}, {3.2f, 0.75f});
    ctrl.summonPointString = &Text(scene, "SummonPointString", &corner, {-2.69f, 2.6f, 0.0f}, 0.5f);
    auto& pulse = ctrl.summonPointString->gameObject().addComponent<engine::Animator>();
    pulse.setController(engine::AnimationLibrary::of(scene.engine())
                            .controller(SummonPointController(), "BattleStage SummonPointString"));

    engine::GameObject& rush =
        ButtonObject(scene, "BtnRush", &corner, {-5.14f, 1.0f, 0.0f}, "UI/btn_rush", {1.8f, 0.9f});
    auto& btnRush = rush.addComponent<Button::BtnRush>();
    btnRush.stageCtrl = &ctrl.gameObject();
    btnRush.text = &Text(scene, "Text", &rush, {0.0f, 0.02f, -0.1f}, 0.42f);

    engine::GameObject& inc =
        ButtonObject(scene, "BtnIncUp", &corner, {-2.94f, 1.0f, 0.0f}, "UI/btn_incup", {1.8f, 0.9f});
    auto& btnInc = inc.addComponent<Button::BtnIncUp>();
    btnInc.stageCtrl = &ctrl;
    btnInc.spriteRenderer = inc.getComponent<engine::SpriteRenderer>();
    btnInc.text = &Text(scene, "Text", &inc, {0.0f, 0.17f, -0.1f}, 0.3f, "LEVEL UP");
    btnInc.cost = &Text(scene, "Cost", &inc, {0.0f, -0.2f, -0.1f}, 0.3f);

    engine::GameObject& max =
        ButtonObject(scene, "BtnMaxUp", &corner, {-0.99f, 1.0f, 0.0f}, "UI/btn_maxup", {1.1f, 0.9f});
    max.addComponent<Button::BtnMaxUp>().stageCtrl = &ctrl.gameObject();
    Text(scene, "Text", &max, {0.0f, 0.02f, -0.1f}, 0.32f, "MAX");

    // The hints of a first battle, each near what it points at.
    ctrl.tutorial3 = &Hint(scene, "Tutorial3", {-2.5f, -2.6f, kHudDepth - 0.5f}, {-1.0f, -1.0f},
                           "ユニットをタップして召喚しよう", "Tap a unit to summon it");
    ctrl.tutorial4 = &Hint(scene, "Tutorial4", {4.5f, -1.6f, kHudDepth - 0.5f}, {1.0f, -1.0f}, "RUSHで全員突撃！",
                           "RUSH sends everyone forward!");
    ctrl.tutorial5 = &Hint(scene, "Tutorial5", {0.0f, 1.0f, kHudDepth - 0.5f}, {0.0f, 0.0f},
                           "画面をドラッグして見渡そう", "Drag the field to look around");

    BuildResultPanel(scene, ctrl);
    BuildPausePanel(scene, ctrl, music);
    BuildSetUpError(
        scene, ctrl,
        {scene.findByName("HudTopLeft"), scene.findByName("HudTopRight"), scene.findByName("HudTop"), &row, &corner});
}

}  // namespace Com::Quenby::Ostral
