/*
 * Finds the battle's buttons and plays presses on them as pointer events queued on the engine. A
 * tap takes the object's world position through the main camera to a screen point and queues the
 * press and release together. A drag is spread over frames instead: Drag() presses and stores the
 * moves, and Step() sends one of them a call.
 */
#include "game/battle/BattleInput.h"

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/BattleUnits.h"
#include "game/battle/BtnIncUp.h"
#include "game/battle/BtnRush.h"
#include "game/battle/StageCtrl.h"

namespace Com::Quenby::Ostral {

namespace {

BattleUnits* Row(const StageCtrl& ctrl) {
    return ctrl.battleUnits ? ctrl.battleUnits->getComponent<BattleUnits>() : nullptr;
}

// Takes the first match in the scene's object order. Inactive objects are passed over, so the
// result is null while no such button is active.
template <class T>
engine::GameObject* FirstWith(const StageCtrl& ctrl) {
    for (engine::GameObject* o : ctrl.scene().objects())
        if (o->activeInHierarchy() && o->getComponent<T>()) return o;
    return nullptr;
}

void Send(engine::Engine& engine, engine::InputEvent::Type type, int pointer, engine::Vec2 screen) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = pointer;
    e.screen = screen;
    engine.queueInput(e);
}

}  // namespace

// A slot outside the row, an empty slot or a missing row gives null, so a caller can loop over a
// fixed number of slots.
BattleUnit* BattleInput::SummonButton(const StageCtrl& ctrl, int slot) {
    BattleUnits* row = Row(ctrl);
    if (!row || slot < 0 || slot >= static_cast<int>(row->battleUnits.size())) return nullptr;
    engine::GameObject* o = row->battleUnits[static_cast<std::size_t>(slot)];
    return o ? o->getComponent<BattleUnit>() : nullptr;
}

BattleUnit* BattleInput::SummonButton(const StageCtrl& ctrl, std::string_view unitCode) {
    BattleUnits* row = Row(ctrl);
    engine::GameObject* o = row ? row->GetBattleUnit(unitCode) : nullptr;
    return o ? o->getComponent<BattleUnit>() : nullptr;
}

engine::GameObject* BattleInput::LevelUpButton(const StageCtrl& ctrl) { return FirstWith<Button::BtnIncUp>(ctrl); }

engine::GameObject* BattleInput::RushButton(const StageCtrl& ctrl) { return FirstWith<Button::BtnRush>(ctrl); }

// Each axis is scaled on its own: on a 1920 x 1080 screen the reference point (640, 360) becomes
// (960, 540).
engine::Vec2 BattleInput::FromReference(engine::Engine& engine, engine::Vec2 reference) {
    const engine::Vec2 size = engine::Display::of(engine).size();
    return {reference.x * size.x / engine::Display::kReferenceSize.x,
            reference.y * size.y / engine::Display::kReferenceSize.y};
}

std::optional<engine::Vec2> BattleInput::ScreenPoint(engine::Scene& scene, const engine::GameObject& target) {
    engine::Camera* camera = engine::Camera::main(scene);
    if (!camera) return std::nullopt;
    return camera->worldToScreen(target.worldPosition());
}

void BattleInput::TapAt(engine::Engine& engine, engine::Vec2 screen) {
    Send(engine, engine::InputEvent::Type::PointerDown, kTapPointer, screen);
    Send(engine, engine::InputEvent::Type::PointerUp, kTapPointer, screen);
}

bool BattleInput::Tap(const StageCtrl& ctrl, const engine::GameObject& target) { return Tap(ctrl.scene(), target); }

bool BattleInput::Tap(engine::Scene& scene, const engine::GameObject& target) {
    const std::optional<engine::Vec2> at = ScreenPoint(scene, target);
    if (!at) return false;
    TapAt(scene.engine(), *at);
    return true;
}

void BattleInput::Drag(engine::Engine& engine, float x1, float x2) {
    const float y = engine::Display::kReferenceSize.y * 0.5f;
    Drag(engine, FromReference(engine, {x1, y}), FromReference(engine, {x2, y}));
}

void BattleInput::Drag(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to) {
    Send(engine, engine::InputEvent::Type::PointerDown, kDragPointer, from);
    dragSteps_.clear();
    // Stored backwards so that Step() can take from the end. A drag from x 100 to x 700 stores
    // 700, 600, 500, 400, 300, 200 and is sent from 200 up to 700.
    for (int i = kDragSteps; i >= 1; --i) dragSteps_.push_back(from + (to - from) * static_cast<float>(i) / kDragSteps);
}

void BattleInput::Step(engine::Engine& engine) {
    if (dragSteps_.empty()) return;
    // Copied, because pop_back() would leave a reference dangling and the point may be needed
    // again for the release.
    const engine::Vec2 at = dragSteps_.back();
    dragSteps_.pop_back();
    Send(engine, engine::InputEvent::Type::PointerMove, kDragPointer, at);
    // An empty list is also the sign that no drag is running, so the release goes out once, in the
    // same call as the last move.
    if (dragSteps_.empty()) Send(engine, engine::InputEvent::Type::PointerUp, kDragPointer, at);
}

}  // namespace Com::Quenby::Ostral
