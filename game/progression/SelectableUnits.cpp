/*
 * Builds the roster strip and runs its paging, selection, detail panel and drag ghost. The start
 * reads the lists from Config, makes an icon per code, lays out the first page and selects index
 * 0. Later, taps and page shifts change currentIndex and topIndex, move icons and cursor by
 * tweens, and end in displayUnitInfo, which also updates the two purchase buttons and the drag
 * mark. Indices refer to the whole roster, columns to the visible page, and column equals index
 * minus topIndex.
 */
#include "game/progression/SelectableUnits.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/DataAssets.h"
#include "game/progression/BtnEmployment.h"
#include "game/progression/BtnReinforcement.h"
#include "game/progression/MarkDragDrop.h"
#include "game/progression/SelectableUnit.h"

namespace Com::Quenby::Ostral {

namespace {

// Lower depths are drawn in front: icons at -2.0, the cursor at -2.2, the ghost at -3.0 over both.
constexpr float kIconDepth = -2.0f;
constexpr float kDragDepth = -3.0f;
const engine::Vec3 kDragParking{0.0f, 0.0f, 1.0f};

bool Contains(const std::vector<std::string>& list, std::string_view code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

// A parameter for the detail panel: the shortest decimal form, "-" when the
// unit has none.
std::string Parameter(float value) {
    // Written as a negation so that NaN gives "-" as well as zero and negative values.
    if (!(value > 0.0f)) return "-";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "-";
}

void SetText(engine::TextLabel* label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

void SelectableUnits::start() {
    cursorPosition = {};
    // The icons must exist before the shift buttons are set, because those compare topIndex with
    // the icon count.
    CreateUnitList();
    ChangeActiveShiftBtn();
}

std::string SelectableUnits::IconSprite(std::string_view unitCode, const char* variant) const {
    std::string sprite = unitIconAtlas.empty() ? std::string() : unitIconAtlas + "/";
    return sprite.append(Const::CodePd).append(unitCode).append(variant);
}

void SelectableUnits::CreateUnitList() {
    // Two separate lists: formation decides the grey tint, activeList decides hired or not.
    const std::vector<std::string> formation = Config::GetAvailableUnitList();
    activeList = Config::GetActiveUnitList();
    selectableList = Config::GetSelectableUnitList(Config::GetPlaceNo());
    const auto n = static_cast<std::int32_t>(selectableList.size());
    selectableUnits.clear();
    for (std::int32_t i = 0; i < n; ++i) {
        engine::GameObject& icon = engine().templates().instantiate(scene(), selectableUnit, &gameObject());
        // Named for scripts and tests: "SelectableUnit1" is roster index 0.
        icon.setName("SelectableUnit" + std::to_string(i + 1));
        selectableUnits.push_back(&icon);
    }
    // Needs the icons made above, since the spacing is measured on the first of them.
    iconPosition = GetIconPosition(n);

    // Holds the last visible column at depth 0. With 10 codes and a page of 7, icons 7 to 9 wait
    // there behind icon 6.
    engine::Vec3 running{};
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string& code = selectableList[static_cast<std::size_t>(i)];
        engine::GameObject& icon = *selectableUnits[static_cast<std::size_t>(i)];
        auto* unit = icon.getComponent<SelectableUnit>();
        if (unit)
            unit->InitUnit(*this, i, code, IconSprite(code, Const::Vari00), IconSprite(code, Const::Vari01),
                           Contains(formation, code));
        if (i < maxLength && !(iconPosition[static_cast<std::size_t>(i)] == engine::Vec3{})) {
            const engine::Vec3 at = iconPosition[static_cast<std::size_t>(i)];
            icon.setWorldPosition(at);
            running = {at.x, at.y, 0.0f};
        } else {
            icon.setWorldPosition(running);
        }
        // InitUnit left the icon enabled; the hired list now has the final say.
        if (unit) {
            if (Contains(activeList, code))
                unit->Enable();
            else
                unit->Disable();
        }
        // Comes after the icon has its place and hired state, because the panel's mark reads both.
        // An empty roster never gets here, so iconPosition[0] exists.
        if (i == 0) {
            MoveCursor({iconPosition[0].x, iconPosition[0].y, cursor_z}, 0.0f);
            if (unit) displayUnitInfo(*unit);
        }
    }
}

// Centres the row on x = 0 at the strip's height. With a spacing of 1.0, seven icons run from -3
// to 3 and four from -1.5 to 1.5, so a short roster is centred too.
std::vector<engine::Vec3> SelectableUnits::GetIconPosition(std::int32_t count) const {
    // The template's sprite width sets the spacing; every icon is made from it.
    float width = 0.0f;
    if (!selectableUnits.empty() && selectableUnits.front())
        if (auto* r = selectableUnits.front()->getComponent<engine::SpriteRenderer>())
            width = r->size().x * selectableUnits.front()->lossyScale().x;
    const float w = width + 0.05f;
    const std::int32_t n = std::min(maxLength, count);
    const float y = gameObject().worldPosition().y;
    std::vector<engine::Vec3> out;
    for (std::int32_t k = 0; k < n; ++k)
        out.push_back({-(w * static_cast<float>(n) / 2.0f - w / 2.0f) + static_cast<float>(k) * w, y, kIconDepth});
    return out;
}

// Pages towards higher indices and keeps the last page full: with 20 icons and a page of 7,
// topIndex goes 0, 7, 13 and then stays.
void SelectableUnits::ShiftLeft() {
    const std::int32_t n = Count();
    const std::int32_t p = maxLength;
    if (p >= n || topIndex + p >= n) return;
    topIndex = topIndex + 2 * p < n ? topIndex + p : n - p;
    ResetPosition();
}

// Steps back a whole page but not below 0, so from 13 it goes to 6 and then 0, not through the
// stops of the way up.
void SelectableUnits::ShiftRight() {
    const std::int32_t n = Count();
    const std::int32_t p = maxLength;
    if (p >= n || topIndex == 0) return;
    topIndex = p < topIndex ? topIndex - p : 0;
    ResetPosition();
}

void SelectableUnits::ChangeActiveShiftBtn() {
    // A roster that fits on one page makes the difference zero or negative, which turns the left
    // button off.
    if (btnLeft) btnLeft->setActive(topIndex < Count() - maxLength);
    if (btnRight) btnRight->setActive(topIndex > 0);
}

void SelectableUnits::ResetPosition() {
    // Reached from the shifts only when the roster exceeds a page, so iconPosition has a full
    // maxLength entries.
    engine::Vec3 waiting{iconPosition[0].x, iconPosition[0].y, 0.0f};
    // Pulls the selection to the nearest end of the new page, so the cursor never marks an icon
    // out of view.
    if (currentIndex < topIndex)
        currentIndex = topIndex;
    else if (currentIndex > topIndex + maxLength - 1)
        currentIndex = topIndex + maxLength - 1;
    // The ascending order matters: icons before the page gather behind the first column, and once
    // the last visible one is passed, waiting points to the last column for the rest.
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (topIndex <= i && i <= topIndex + maxLength - 1) {
            moveToIcon(i, i - topIndex);
            if (i - topIndex == maxLength - 1) {
                const engine::Vec3 last = iconPosition[static_cast<std::size_t>(maxLength - 1)];
                waiting = {last.x, last.y, 0.0f};
            }
            continue;
        }
        // The panel is redrawn when a waiting icon arrives. A shift leaves at least one such icon,
        // and with several the redraw simply repeats.
        engine::Tween::moveTo(*selectableUnits[static_cast<std::size_t>(i)], waiting, shiftTime).onComplete([this] {
            OnMoveComplete();
        });
    }
    ChangeActiveShiftBtn();
}

void SelectableUnits::moveToIcon(std::int32_t index, std::int32_t column) {
    const engine::Vec3 at = iconPosition[static_cast<std::size_t>(column)];
    engine::Tween::moveTo(*selectableUnits[static_cast<std::size_t>(index)], at, shiftTime);
    // The cursor travels with its icon, to the same x and y over the same time.
    if (index == currentIndex) MoveCursor({at.x, at.y, cursor_z}, shiftTime);
}

void SelectableUnits::MoveCursor(engine::Vec3 at, float seconds) {
    // Holds the target, not the point the ring has reached during a tween, and is kept even
    // without a ring.
    cursorPosition = at;
    if (!CursorCircle) return;
    if (seconds <= 0.0f)
        CursorCircle->setWorldPosition(at);
    else
        engine::Tween::moveTo(*CursorCircle, at, seconds);
}

void SelectableUnits::OnMoveComplete() {
    if (SelectableUnit* unit = GetSelectableUnit(currentIndex)) displayUnitInfo(*unit);
}

void SelectableUnits::OnClick(std::int32_t index) {
    SelectableUnit* unit = GetSelectableUnit(index);
    // An index outside the roster leaves the selection as it was.
    if (!unit) return;
    currentIndex = index;
    const engine::Vec3 at = unit->gameObject().worldPosition();
    MoveCursor({at.x, at.y, cursor_z}, cursorTime);
    displayUnitInfo(*unit);
}

void SelectableUnits::OnBeginDragUnit(engine::Vec3 vector, std::string_view unitCode) {
    if (!dragUnit) return;
    dragUnit->setWorldPosition({vector.x, vector.y, kDragDepth});
    // The ghost wears the same sprite variant as the icon, chosen from the hired list.
    const char* variant = Contains(activeList, unitCode) ? Const::Vari00 : Const::Vari01;
    if (auto* r = dragUnit->getComponent<engine::SpriteRenderer>()) r->setSprite(IconSprite(unitCode, variant));
}

void SelectableUnits::OnDragUnit(engine::Vec3 vector) {
    if (dragUnit) dragUnit->setWorldPosition({vector.x, vector.y, kDragDepth});
}

void SelectableUnits::OnEndDragUnit() {
    if (dragUnit) dragUnit->setWorldPosition(kDragParking);
}

void SelectableUnits::SetSelectedUnit(std::string_view unitCode, bool selected) {
    if (SelectableUnit* unit = GetSelectableUnit(unitCode)) unit->SetSelected(selected);
}

// Sorted after each addition, so the stored list is in code order and not in order of hiring.
void SelectableUnits::AddActiveUnitList(std::string_view unitCode) {
    activeList.emplace_back(unitCode);
    std::sort(activeList.begin(), activeList.end());
    Config::SetActiveUnitList(activeList);
}

void SelectableUnits::displayUnitInfo(SelectableUnit& unit) {
    const std::string& code = unit.GetUnitCode();
    // True when the code's prefix names the current place; it is passed on to both parameter
    // lookups below.
    const bool own = unit.EqualsPlaceNo(Config::GetPlaceNo());
    // Stays null when no path is set, the table is not found or it lacks the code; the panel then
    // falls back.
    const Entity::UnitExplEntity* entry = nullptr;
    if (!unitExplDatas.empty())
        if (const auto* table = Data::DataAssets::Of(engine()).UnitExpl(unitExplDatas.front()))
            entry = table->GetUnitExplEntity(code);
    // A code without an entry shows its code and no explanation.
    SetText(unitName, entry ? entry->unitName : code);
    SetText(unitExpl, entry ? entry->unitExplanation : std::string());
    SetText(unitNumberOfSummons, std::to_string(Config::GetMaxNumOfSummons(Config::GetPlaceNoToString(), code)));
    SetText(unitAttackPower, Parameter(Config::GetWeaponDamagePoint(code, own)));
    SetText(unitDefencePower, Parameter(Config::GetLifePoint(code, own)));
    if (btnReinforcement) btnReinforcement->DoActive(unit);
    if (btnEmployment) btnEmployment->DoActive(unit);
    if (markDragDrop) markDragDrop->DoActive(unit);
}

// Null means an index out of range or an icon without the component, so callers test the result.
SelectableUnit* SelectableUnits::GetSelectableUnit(std::int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return selectableUnits[static_cast<std::size_t>(index)]->getComponent<SelectableUnit>();
}

// Searches the whole roster, not just the visible page, and gives null for a code that has no
// icon.
SelectableUnit* SelectableUnits::GetSelectableUnit(std::string_view unitCode) const {
    for (engine::GameObject* o : selectableUnits)
        if (auto* unit = o->getComponent<SelectableUnit>(); unit && unit->GetUnitCode() == unitCode) return unit;
    return nullptr;
}

}  // namespace Com::Quenby::Ostral
