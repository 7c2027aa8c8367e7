/*
 * Builds the row of summon buttons in start, one per slot from the formation list, and keeps the
 * slot positions for the select frame. Later calls reach a button by its unit code or through the
 * selected index. The give-back message registered in awake takes the first way, EntrySelectedUnit
 * the second.
 */
#include "game/battle/BattleUnits.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "game/battle/BattleUnit.h"
#include "game/core/Config.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral {

void BattleUnits::awake() {
    answer("AddNumOfSummon", [this](const engine::EventArgs& a) {
        engine::GameObject* o = GetBattleUnit(a.stringValue);
        // A code that no button shows is ignored.
        if (auto* b = o ? o->getComponent<BattleUnit>() : nullptr) b->AddNumOfSummon(a.intValue);
    });
}

void BattleUnits::start() {
    if (SelectFrame) SelectFrame->setActive(false);
    const std::vector<std::string> list = Config::GetAvailableUnitList();
    for (std::size_t k = 0; k < battleUnits.size(); ++k) {
        BattleIconPosition[k] = {Const::BattleIconPosX + static_cast<float>(k) * Const::BattleIconWidth,
                                 Const::BattleIconPosY, Const::BattleIconPosZ};
        engine::GameObject& button = engine().templates().instantiate(scene(), battleUnit, &gameObject());
        button.setLocalPosition(BattleIconPosition[k]);
        battleUnits[k] = &button;
        // A formation shorter than the row fills up with the non-select code: with three units,
        // slots 3 and 4 get it.
        const std::string code = list.size() > k ? list[k] : std::string(Const::NonSelectUnitCode);
        // With the default atlas, code "00123" gives "Icons/pd0012300".
        std::string icon = unitIconAtlas + "/pd" + code + "00";
        if (auto* b = button.getComponent<BattleUnit>()) b->InitUnit(this, static_cast<std::int32_t>(k), code, icon);
    }
    // Comes after the loop because it reads the position the loop stored for slot 0.
    SetSelectFrame(0);
}

// If two slots hold the same code, the lower one is returned.
engine::GameObject* BattleUnits::GetBattleUnit(std::string_view unitCode) const {
    for (engine::GameObject* o : battleUnits) {
        if (!o) continue;
        auto* b = o->getComponent<BattleUnit>();
        if (b && b->unitCode == unitCode) return o;
    }
    return nullptr;
}

void BattleUnits::SetSelectFrame(std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(battleUnits.size())) return;
    selectIdx = idx;
    if (SelectFrame) {
        const engine::Vec3 p = BattleIconPosition[static_cast<std::size_t>(idx)];
        // The frame takes x and y from the icon but has a depth of its own.
        SelectFrame->setLocalPosition({p.x, p.y, -0.5f});
    }
}

void BattleUnits::EntrySelectedUnit() {
    // SetSelectFrame turns away an index outside the row, so selectIdx stays valid as long as it
    // is set there.
    engine::GameObject* o = battleUnits[static_cast<std::size_t>(selectIdx)];
    if (auto* b = o ? o->getComponent<BattleUnit>() : nullptr) b->EntryBattleUnit();
}

}  // namespace Com::Quenby::Ostral
