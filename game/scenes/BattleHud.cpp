/*
 * Assembles the controls of the battle scene and wires them to the controller in both directions.
 * Small helpers create labels, buttons and hints, and the builder then adds the specific behaviour
 * to each and stores the references. It reads the controller's icon atlas and result panel, so the
 * caller must set those first. Positions under a parent are local, which is why child depths are
 * small offsets and not scene depths.
 */
#include "game/scenes/BattleHud.h"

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
#include "game/battle/StageCtrl.h"
#include "game/battle/Tutorial.h"
#include "game/ui/BgmCtrl.h"
#include "game/ui/SceneCtrl.h"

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

engine::GameObject& Hint(engine::Scene& scene, const char* name, engine::Vec3 position, const char* text) {
    engine::GameObject& o = scene.createObject(name);
    o.setLocalPosition(position);
    o.addComponent<engine::SpriteRenderer>().setSprite("UI/hint");
    o.addComponent<Tutorial>();
    // The text is a child slightly nearer the camera than the hint's picture, so the picture does
    // not cover it.
    Text(scene, "Text", &o, {0.0f, 0.0f, -0.1f}, 0.3f, text).setColor({0.42f, 0.29f, 0.17f, 1.0f});
    // Switched off only after the picture and text are in place; a hint stays hidden until
    // something activates it.
    o.setActive(false);
    return o;
}

}  // namespace

void BuildBattleHud(engine::Scene& scene, StageCtrl& ctrl) {
    // Sound effects: 1 rush, 2 level-up, 3 summon; nothing at the start.
    engine::GameObject& se = scene.createObject("SceneCtrl");
    // The position in this list is the sound's number, so the empty entry at 0 must stay or the
    // other three would shift.
    se.addComponent<SceneCtrl>().audioClip = {{""}, {"se_rush"}, {"se_levelup"}, {"se_summon"}};
    // Music: the battle's loop, then victory, draw and defeat.
    engine::GameObject& bgm = scene.createObject("BgmCtrl");
    bgm.addComponent<BgmCtrl>().audioClips = {{"bgm_battle"}, {"bgm_win"}, {"bgm_draw"}, {"bgm_lose"}};
    ctrl.bgmCtrl = &bgm;

    // The formation row: the buttons sit at y 3.01 in the holder, the bottom of the view.
    engine::GameObject& row = scene.createObject("BattleUnits");
    // With the buttons at local y 3.01 they land at -7.0 + 3.01 = -3.99, level with the three
    // buttons on the right at -4.0.
    row.setLocalPosition({0.0f, -7.0f, kHudDepth});
    auto& units = row.addComponent<BattleUnits>();
    units.stageCtrl = &ctrl.gameObject();
    // Copied from the controller here, so the atlas name has to be set before this function is
    // called.
    units.unitIconAtlas = ctrl.unitIconAtlas;
    units.SelectFrame = &scene.createObject("SelectFrame", &row);
    ctrl.battleUnits = &row;

    engine::GameObject& rush = ButtonObject(scene, "BtnRush", nullptr, {3.75f, -4.0f, kHudDepth}, "UI/btn_rush", {1.8f, 0.9f});
    auto& btnRush = rush.addComponent<Button::BtnRush>();
    btnRush.stageCtrl = &ctrl.gameObject();
    // Left without text here, unlike the other two captions; the button component gets the pointer
    // to the label.
    btnRush.text = &Text(scene, "Text", &rush, {0.0f, 0.02f, -0.1f}, 0.42f);

    engine::GameObject& inc = ButtonObject(scene, "BtnIncUp", nullptr, {5.95f, -4.0f, kHudDepth}, "UI/btn_incup", {1.8f, 0.9f});
    auto& btnInc = inc.addComponent<Button::BtnIncUp>();
    btnInc.stageCtrl = &ctrl;
    // ButtonObject has already added this renderer, so the lookup finds it.
    btnInc.spriteRenderer = inc.getComponent<engine::SpriteRenderer>();
    btnInc.text = &Text(scene, "Text", &inc, {0.0f, 0.17f, -0.1f}, 0.3f, "LEVEL UP");
    // The caption sits above the centre at 0.17 and the cost below it at -0.2, so both fit on a
    // button 0.9 high.
    btnInc.cost = &Text(scene, "Cost", &inc, {0.0f, -0.2f, -0.1f}, 0.3f);

    engine::GameObject& max = ButtonObject(scene, "BtnMaxUp", nullptr, {7.9f, -4.0f, kHudDepth}, "UI/btn_maxup", {1.1f, 0.9f});
    max.addComponent<Button::BtnMaxUp>().stageCtrl = &ctrl.gameObject();
    Text(scene, "Text", &max, {0.0f, 0.02f, -0.1f}, 0.32f, "MAX");

    // The hints of a first battle.
    ctrl.tutorial3 = &Hint(scene, "Tutorial3", {-2.5f, -2.6f, kHudDepth - 0.5f}, "ユニットをタップして召喚しよう");
    ctrl.tutorial4 = &Hint(scene, "Tutorial4", {4.5f, -1.6f, kHudDepth - 0.5f}, "RUSHで全員突撃！");
    ctrl.tutorial5 = &Hint(scene, "Tutorial5", {0.0f, 1.0f, kHudDepth - 0.5f}, "画面をドラッグして見渡そう");

    // The result panel's way back to the top menu: counts from when the panel shows.
    if (ctrl.panel) {
        engine::GameObject& back =
            ButtonObject(scene, "BtnReturn", ctrl.panel, {0.0f, -3.1f, -0.6f}, "UI/btn_return", {2.6f, 0.9f});
        back.addComponent<Button::BtnReturn>();
        Text(scene, "Text", &back, {0.0f, 0.02f, -0.1f}, 0.4f, "OK");
    }
}

}  // namespace Com::Quenby::Ostral
