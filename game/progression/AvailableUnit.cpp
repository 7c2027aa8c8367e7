/*
 * Passes a dropped icon's unit code, with this slot's index, to the owning AvailableUnits, which
 * decides which slot changes. Until an owner is set, drops are ignored.
 */
#include "game/progression/AvailableUnit.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/progression/AvailableUnits.h"
#include "game/progression/SelectableUnit.h"
#include "game/unit/effect/EffectA.h"

namespace Com::Quenby::Ostral {

void AvailableUnit::InitUnit(AvailableUnits& owner, std::int32_t index, std::string_view code,
                             std::string_view sprite) {
    availableUnits = &owner;
    indexArray = index;
    unitCode = code;
    SetSprite(sprite);
}

void AvailableUnit::SetSprite(std::string_view sprite) {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->setSprite(sprite);
}

void AvailableUnit::onDrop(const engine::PointerEvent& e) {
    auto* icon = e.dragged ? e.dragged->getComponent<SelectableUnit>() : nullptr;
    // Icons of units not hired are turned away here. The effect below follows any accepted icon,
    // even when ReBuildList() leaves the formation unchanged.
    if (!icon || !icon->IsEnable() || !availableUnits) return;
    availableUnits->ReBuildList(icon->GetUnitCode(), indexArray);
    if (effectA) effectA->DoEffect();
}

}  // namespace Com::Quenby::Ostral
