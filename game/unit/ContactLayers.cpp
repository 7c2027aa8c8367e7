/*
 * Sorts a unit's body, weapon and support areas onto either its side's own physics layers or the
 * shared ones. Placed and Converted decide which set applies from the unit's tag and the two
 * converter flags, and Assign writes the layers. The flags are filled from the rosters at the
 * first placement and later by ConverterOf; they are only ever switched on, so a side once marked
 * stays marked.
 */
#include "game/unit/ContactLayers.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/BattleUnits.h"
#include "game/battle/EnemyUnitGenerator.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/core/PhysicsLayer.h"
#include "game/unit/UnatB.h"
#include "game/unit/UnatD.h"
#include "game/unit/weapon/WeaponC.h"

namespace Com::Quenby::Ostral::Unit {

namespace {

using Kind = Const::TagKind;

// 0 for the ally side, 1 for the enemy side, -1 for any other tag.
int SideIndex(const std::string& tag) {
    const Kind k = Const::KindOfTag(tag);
    return k == Kind::Ally ? 0 : k == Kind::Enemy ? 1 : -1;
}

// The layer of an area whose carrier keeps its side: by the sides of the
// bodies it has an effect for (its for-ally effect is for its own side).
int AreaLayer(const engine::GameObject& o, const Weapon::WeaponC& area) {
    const Kind kind = Const::KindOfTag(o.tag());
    if (!Const::IsEffectKind(kind)) return PhysicsLayer::Area;
    // Own and other are turned into ally and enemy here. An area with only a for-ally effect has
    // onOwn true: carried as AllyEffect it gets AreaOnAlly, carried as an enemy's effect it gets
    // AreaOnEnemy.
    const bool ally = kind == Kind::AllyEffect;
    const bool onOwn = area.effectTypeForAlly != EffectType::Null;
    const bool onOther = area.effectTypeForEnemy != EffectType::Null;
    const bool onAlly = ally ? onOwn : onOther;
    const bool onEnemy = ally ? onOther : onOwn;
    if (onAlly && onEnemy) return PhysicsLayer::Area;
    return onAlly ? PhysicsLayer::AreaOnAlly : onEnemy ? PhysicsLayer::AreaOnEnemy : PhysicsLayer::AreaOnNone;
}

}  // namespace

void ContactLayers::Placed(StageCtrl& ctrl, engine::GameObject& unit) {
    // Must come before the first Assign, so that even the first unit placed is sorted by what the
    // rosters hold.
    if (!rostersRead_) ReadRosters(ctrl);
    auto* u = unit.getComponent<UnatB>();
    if (!u) return;
    const int side = SideIndex(unit.tag());
    // Has to return before the flags are read: side -1 would make 1 - side equal 2, past the end
    // of the two flags.
    if (side < 0) {
        Assign(*u, false);
        return;
    }
    if (!dynamic_cast<UnatD*>(u)) {
        Assign(*u, !converters_[1 - side]);
        return;
    }
    // A converter is on the shared layers, as is every unit it may turn.
    Assign(*u, false);
    ConverterOf(side, unit.parent());
}

void ContactLayers::ConverterOf(int side, engine::GameObject* field) {
    // The sweep below is needed only when the flag turns on; units of the other side placed later
    // find it set in Placed and start on the shared layers.
    if (converters_[side]) return;
    converters_[side] = true;
    if (!field) return;
    for (engine::GameObject* o : field->children())
        if (SideIndex(o->tag()) == 1 - side)
            if (auto* other = o->getComponent<UnatB>()) Assign(*other, false);
}

void ContactLayers::ReadRosters(StageCtrl& ctrl) {
    rostersRead_ = true;
    engine::Resources& resources = ctrl.engine().resources();
    auto isConverter = [&resources](std::string_view code) {
        const std::string path = std::string(engine::Templates::kFolder) + "unat" + std::string(code) + Const::Vari00;
        // A code without a template file counts as no converter instead of failing the battle's
        // first placement.
        if (!resources.hasJson(path)) return false;
        const nlohmann::json& t = resources.json(path);
        const auto components = t.find("components");
        if (components == t.end() || !components->is_array()) return false;
        for (const auto& c : *components)
            if (c.is_object() && c.value("type", std::string()) == "UnatD") return true;
        return false;
    };
    // The formation as its buttons hold it (reading the profile could write it).
    if (const auto* holder = ctrl.battleUnits ? ctrl.battleUnits->getComponent<BattleUnits>() : nullptr)
        for (const engine::GameObject* button : holder->battleUnits)
            if (const auto* b = button ? button->getComponent<BattleUnit>() : nullptr)
                if (isConverter(b->unitCode)) converters_[0] = true;
    if (ctrl.enemyUnitGenerator)
        for (const auto& s : ctrl.enemyUnitGenerator->senarios)
            if (isConverter(s.unitCode)) converters_[1] = true;
}

void ContactLayers::Converted(UnatB& unit) {
    const auto* body = unit.gameObject().getComponent<engine::Collider2D>();
    // The body's present layer tells which set the unit was on before it turned. One on the shared
    // layers stays there, and so does one without a collider.
    const bool sideLayers =
        body && (body->layer() == PhysicsLayer::AllyBody || body->layer() == PhysicsLayer::EnemyBody);
    const int side = SideIndex(unit.gameObject().tag());
    // The tag is already the new one: an ally turned enemy has side 1, so the flag checked is that
    // of ally converters, converters_[0].
    Assign(unit, sideLayers && side >= 0 && !converters_[1 - side]);
}

void ContactLayers::Assign(UnatB& unit, bool sideLayers) {
    engine::GameObject& self = unit.gameObject();
    const int side = SideIndex(self.tag());
    // Without this, a unit of neither side would fall through the side == 0 tests below and land
    // on the enemy layers.
    if (side < 0) sideLayers = false;
    if (auto* body = self.getComponent<engine::Collider2D>())
        body->setLayer(!sideLayers ? PhysicsLayer::Body : side == 0 ? PhysicsLayer::AllyBody : PhysicsLayer::EnemyBody);
    if (unit.weapon)
        if (auto* c = unit.weapon->getComponent<engine::Collider2D>())
            c->setLayer(!sideLayers ? PhysicsLayer::Weapon
                        : side == 0 ? PhysicsLayer::AllyWeapon
                                    : PhysicsLayer::EnemyWeapon);
    for (engine::GameObject* s : unit.supports) {
        auto* c = s->getComponent<engine::Collider2D>();
        if (!c) continue;
        // With shared layers the area is left null on purpose, so each support with a collider
        // goes to the plain Area layer, whatever its effects are.
        const auto* area = sideLayers ? s->getComponent<Weapon::WeaponC>() : nullptr;
        c->setLayer(area ? AreaLayer(*s, *area) : PhysicsLayer::Area);
    }
}

}  // namespace Com::Quenby::Ostral::Unit
