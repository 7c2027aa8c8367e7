/*
 * Holds the state of one roster icon and passes its taps and drags to the owning SelectableUnits.
 * InitUnit must run first, as it supplies the owner, the code and both sprites. Hiring shows in
 * the sprite and formation membership in the tint, so the two change independently; together they
 * decide whether the icon drags.
 */
#include "game/progression/SelectableUnit.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "game/core/Config.h"
#include "game/progression/MarkDragDrop.h"
#include "game/progression/SelectableUnits.h"
#include "game/ui/SceneCtrl.h"
#include "game/unit/effect/EffectA.h"

namespace Com::Quenby::Ostral {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void SelectableUnit::awake() { sceneCtrl = scene().findByName("SceneCtrl"); }

// Sprites are stored before Enable draws one. The icon ends up enabled whatever its real state,
// and the owner then corrects it from the hired list.
void SelectableUnit::InitUnit(SelectableUnits& owner, std::int32_t index, std::string_view code, std::string normal,
                              std::string alternate, bool inFormation) {
    selectableUnits = &owner;
    indexArray = index;
    unitCode = code;
    sprite00 = std::move(normal);
    sprite01 = std::move(alternate);
    placeNo = Config::GetPlaceNo();
    SetSelected(inFormation);
    Enable();
}

void SelectableUnit::Enable() {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(sprite00);
    isEnabled = true;
}

void SelectableUnit::Disable() {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(sprite01);
    isEnabled = false;
}

void SelectableUnit::SetSelected(bool on) {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setColor(on ? kGrey : kWhite);
    selected = on;
}

// Records the hire with the owner and flashes; the icon's own sprite and isEnabled change in
// Enable, not here.
void SelectableUnit::AddActiveUnitList() {
    if (selectableUnits) selectableUnits->AddActiveUnitList(unitCode);
    Flash();
}

// Works on the place noted at InitUnit. With a maximum of 3 and a step of 2, it stores 5 and
// raises the increase count by one.
void SelectableUnit::UpdateMaxNumOfSummons() {
    const std::string place = Config::PlaceNoToString(placeNo);
    Config::SetMaxNumOfSummons(place, unitCode,
                               Config::GetMaxNumOfSummons(place, unitCode) + Config::GetIncNumOfSummons(unitCode));
    Config::SetIncreaseCount(place, unitCode, Config::GetIncreaseCount(place, unitCode) + 1);
    Flash();
}

void SelectableUnit::DecreaseAccumulateScore(std::int32_t score) {
    Config::SetAccumulateScore(Config::GetAccumulateScore() - score);
}

void SelectableUnit::displayUnitInfo() {
    if (selectableUnits) selectableUnits->displayUnitInfo(*this);
}

// Compares the first two characters of the code with the whole place string, so "01" matches a
// code starting with 01.
bool SelectableUnit::EqualsPlaceNo(std::uint8_t place) const {
    return unitCode.compare(0, 2, Config::PlaceNoToString(place)) == 0;
}

void SelectableUnit::onPointerTap(const engine::PointerEvent&) {
    SceneCtrl::PlayOn(sceneCtrl, 1);
    if (selectableUnits) selectableUnits->OnClick(indexArray);
}

void SelectableUnit::onBeginDrag(const engine::PointerEvent&) {
    if (!CanDrag() || !selectableUnits) return;
    // The ghost starts on the icon itself and joins the pointer with the first onDrag.
    selectableUnits->OnBeginDragUnit(gameObject().worldPosition(), unitCode);
}

void SelectableUnit::onDrag(const engine::PointerEvent& e) {
    if (!CanDrag() || !selectableUnits || !e.camera) return;
    // The pointer is projected onto the plane at the icon's depth; when that gives no point, the
    // ghost stays where it was.
    auto point = e.camera->screenToWorldOnPlane(e.screenPosition, gameObject().worldPosition().z);
    if (!point) return;
    worldPoint = *point;
    selectableUnits->OnDragUnit(worldPoint);
}

// CanDrag is not asked here: a unit that became selected during the drag must still have its ghost
// parked. The mark is then decided from the state after the drag.
void SelectableUnit::onEndDrag(const engine::PointerEvent&) {
    if (!selectableUnits) return;
    selectableUnits->OnEndDragUnit();
    if (selectableUnits->markDragDrop) selectableUnits->markDragDrop->DoActive(*this);
}

void SelectableUnit::Flash() {
    if (effectA) effectA->DoEffect();
}

}  // namespace Com::Quenby::Ostral
