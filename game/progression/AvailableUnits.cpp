/*
 * Creates the formation slots from the stored list and applies drops to them. start() computes the
 * positions before it places the slots, and each slot gets a pointer back to this object, through
 * which its drops reach ReBuildList(). The slots' own unit codes are the working state: a change
 * is written there first, and SaveAvailableUnits() then joins them into the stored text.
 */
#include "game/progression/AvailableUnits.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/progression/AvailableUnit.h"
#include "game/progression/SelectableUnits.h"

namespace Com::Quenby::Ostral {

namespace {

AvailableUnit* Slot(engine::GameObject* o) { return o ? o->getComponent<AvailableUnit>() : nullptr; }

}  // namespace

void AvailableUnits::start() {
    const std::vector<std::string> formation = Config::GetAvailableUnitList();
    CalcAvailableIconPosition();
    for (int i = 0; i < NumOfAvailableUnits; ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine::GameObject& slot = engine().templates().instantiate(scene(), availableUnit, &gameObject());
        // Named for scripts and tests: "AvailableUnit1" is the leftmost slot.
        slot.setName("AvailableUnit" + std::to_string(i + 1));
        slot.setLocalPosition(AvailableIconPosition[k]);
        availableUnits[k] = &slot;
        // A stored list shorter than the row is filled up with the empty-slot code; entries past
        // the fifth are ignored.
        const std::string code = k < formation.size() ? formation[k] : std::string(Const::NonSelectUnitCode);
        if (auto* unit = Slot(&slot)) unit->InitUnit(*this, i, code, IconOf(code));
    }
}

std::string AvailableUnits::IconOf(std::string_view unitCode) const {
    std::string sprite = unitIconAtlas.empty() ? std::string() : unitIconAtlas + "/";
    return sprite.append(Const::CodePd).append(unitCode).append(Const::Vari00);
}

// Centres the row on x = 0: with a width of 2.15 the slots sit at -4.3, -2.15, 0, 2.15 and 4.3.
void AvailableUnits::CalcAvailableIconPosition() {
    const float w = AvailableIconWidth;
    for (int i = 0; i < NumOfAvailableUnits; ++i)
        AvailableIconPosition[static_cast<std::size_t>(i)] = {-2.0f * w + static_cast<float>(i) * w, AvailableIconPosY,
                                                              AvailableIconPosZ};
}

// With slots a, b, empty, empty, c, dropping d on index 4 replaces c, while dropping it on index 3
// fills index 2, the leftmost empty slot. Dropping b anywhere changes no slot, because the search
// for a duplicate returns first.
void AvailableUnits::ReBuildList(std::string_view unitCode, std::int32_t index) {
    if (index < 0 || index >= NumOfAvailableUnits) return;
    AvailableUnit* firstEmpty = nullptr;
    for (engine::GameObject* o : availableUnits) {
        AvailableUnit* slot = Slot(o);
        if (!slot) continue;
        if (!firstEmpty && slot->GetUnitCode() == Const::NonSelectUnitCode) firstEmpty = slot;
        if (slot->GetUnitCode() == unitCode) {
            if (selectableUnits) selectableUnits->SetSelectedUnit(unitCode, true);
            return;
        }
    }
    AvailableUnit* under = Slot(availableUnits[static_cast<std::size_t>(index)]);
    if (!under) return;
    AvailableUnit* target = under->GetUnitCode() != Const::NonSelectUnitCode ? under : firstEmpty;
    if (!target) return;
    if (selectableUnits) {
        // The old unit is deselected before the slot is overwritten: `under` and `target` can be
        // the same slot, and its old code would be lost. For an empty slot the code passed is the
        // empty-slot code.
        selectableUnits->SetSelectedUnit(under->GetUnitCode(), false);
        selectableUnits->SetSelectedUnit(unitCode, true);
    }
    target->SetUnitCode(unitCode);
    target->SetSprite(IconOf(unitCode));
    SaveAvailableUnits();
}

void AvailableUnits::SaveAvailableUnits() {
    std::string text;
    for (engine::GameObject* o : availableUnits) {
        if (!text.empty()) text += ',';
        if (AvailableUnit* slot = Slot(o)) text += slot->GetUnitCode();
    }
    Config::SetAvailableUnit(text);
}

}  // namespace Com::Quenby::Ostral
