/*
 * Fills the component registry with the types a game template can use: the engine's physics,
 * render and animation components, the game's own, and the combat set from
 * RegisterCombatComponents. Each registration gives the name written in templates and, where the
 * type has fields to load, a function that copies them from the JSON. The names and field keys are
 * the template format, so renaming one here breaks templates that still use the old spelling.
 */
#include "game/content/RegisterComponents.h"

#include "game/content/RegisterCombatComponents.h"

#include "engine/AnimationComponents.h"
#include "engine/PhysicsComponents.h"
#include "engine/RenderComponents.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/TextLabel.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/LifePoint.h"
#include "game/progression/AvailableUnit.h"
#include "game/progression/SelectableUnit.h"
#include "game/ui/AutoDestroyMaterials.h"
#include "game/ui/Circle.h"
#include "game/ui/ObjectDestroy.h"
#include "game/unit/OstralObject.h"
#include "game/unit/UnatA.h"
#include "game/unit/UnatB.h"
#include "game/unit/UnatD.h"
#include "game/unit/effect/EffectA.h"

namespace Com::Quenby::Ostral {

namespace {

// Fields common to UnatA, UnatB and UnatD; the mesh lists are references to other objects and are
// read with refs, not as plain values.
void ReadUnat(Unit::Unat& u, const engine::FieldReader& f) {
    f.read("unitCode", u.unitCode);
    f.refs("allyMeshs", u.allyMeshs);
    f.refs("enemyMeshs", u.enemyMeshs);
}

// Extends ReadUnat, and is itself extended by the UnatD reader with conversionSE. A field added
// here is therefore accepted for both UnatB and UnatD.
void ReadUnatB(Unit::UnatB& u, const engine::FieldReader& f) {
    ReadUnat(u, f);
    f.ref("weapon", u.weapon);
    f.refs("supports", u.supports);
    f.ref("lifePointGauge", u.lifePointGauge);
    f.read("forwardSE", u.forwardSE);
    f.read("attackSE", u.attackSE);
}

}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry) {
    engine::registerPhysicsComponents(registry);
    engine::registerRenderComponents(registry);
    engine::registerAnimationComponents(registry);

    registry.add<Unit::OstralObject>("OstralObject");
    registry.add<Utility::Circle>("Circle", [](auto& c, const engine::FieldReader& f) { f.read("rate", c.rate); });
    registry.add<Effect::AutoDestroyMaterials>(
        "AutoDestroyMaterials", [](auto& a, const engine::FieldReader& f) { f.read("IsRoot", a.IsRoot); });
    registry.add<Effect::ObjectDestroy>("ObjectDestroy");
    registry.add<Unit::UnatA>("UnatA", [](Unit::UnatA& u, const engine::FieldReader& f) { ReadUnat(u, f); });
    registry.add<Unit::UnatB>("UnatB", [](Unit::UnatB& u, const engine::FieldReader& f) { ReadUnatB(u, f); });
    // Must go through ReadUnatB first-hand: registering the type does not bring in the reader
    // registered for "UnatB".
    registry.add<Unit::UnatD>("UnatD", [](Unit::UnatD& u, const engine::FieldReader& f) {
        ReadUnatB(u, f);
        f.read("conversionSE", u.conversionSE);
    });
    registry.add<BattleUnit>("BattleUnit", [](BattleUnit& b, const engine::FieldReader& f) {
        f.ref("textnumOfSummon", b.textnumOfSummon);
        f.ref("textnumOfCost", b.textnumOfCost);
        f.ref("effectA", b.effectA);
    });
    registry.add<Effect::EffectA>("EffectA", [](Effect::EffectA& e, const engine::FieldReader& f) {
        f.read("color", e.color);
        f.refs("spriteRenderers", e.spriteRenderers);
    });
    registry.add<SelectableUnit>("SelectableUnit",
                                 [](auto& u, const engine::FieldReader& f) { f.ref("effectA", u.effectA); });
    registry.add<AvailableUnit>("AvailableUnit",
                                [](auto& u, const engine::FieldReader& f) { f.ref("effectA", u.effectA); });
    // Adds the weapons, effects and hit visuals, which keep their readers in a separate function.
    RegisterCombatComponents(registry);
    registry.add<LifePoint>("LifePoint", [](LifePoint& g, const engine::FieldReader& f) {
        f.read("scaleX", g.scaleX);
        f.read("scaleY", g.scaleY);
        f.read("scaleZ", g.scaleZ);
        // The direction is an enum, so its text is read into a local string and translated. An
        // empty string counts as RIGHT, which lets a template omit the field.
        std::string dir;
        f.read("gaugeDirection", dir);
        // The comparison is exact, upper case included: "left" is reported through f.fail and not
        // taken as LEFT.
        if (dir == "LEFT")
            g.gaugeDirection = LifePoint::direction::LEFT;
        else if (dir.empty() || dir == "RIGHT")
            g.gaugeDirection = LifePoint::direction::RIGHT;
        else
            f.fail("gaugeDirection", "expected \"RIGHT\" or \"LEFT\", got \"" + dir + "\"");
    });
}

}  // namespace Com::Quenby::Ostral
