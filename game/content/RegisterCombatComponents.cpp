/*
 * Tells the component registry how to read the combat components of a template from their JSON
 * fields. Registration pairs a type name with an optional reader, and readers that share fields
 * are layered: ReadWeapon reads the common weapon fields and calls ReadEffects, which passes the
 * two effect types through the range check in ReadEffectType. A field added to a shared reader
 * thus reaches all the types that use it.
 */
#include "game/content/RegisterCombatComponents.h"

#include "engine/JsonTypes.h"
#include "engine/Templates.h"
#include "game/unit/Effect.h"
#include "game/unit/Effects.h"
#include "game/unit/UnatB.h"
#include "game/unit/effect/EntryCircle.h"
#include "game/unit/effect/EntryParticle.h"
#include "game/unit/effect/Hit.h"
#include "game/unit/effect/HitEffect.h"
#include "game/unit/weapon/WeaponA.h"
#include "game/unit/weapon/WeaponB.h"
#include "game/unit/weapon/WeaponC.h"
#include "game/unit/weapon/WeaponCtrl.h"
#include "game/unit/weapon/WeaponD.h"
#include "game/unit/weapon/WeaponSE.h"

namespace Com::Quenby::Ostral {

namespace {

// A missing key leaves the component's own default in place. The number is checked as an int,
// before it becomes an EffectType.
void ReadEffectType(const engine::FieldReader& f, const char* key, EffectType& out) {
    if (!f.has(key)) return;
    int n = static_cast<int>(out);
    f.read(key, n);
    // WeaponDamagePointDown serves as the highest valid number. An effect type added after it
    // needs this bound and the message changed together.
    if (n < 0 || n > static_cast<int>(EffectType::WeaponDamagePointDown))
        f.fail(key, "expected an effect type 0 to 8, got " + std::to_string(n));
    out = static_cast<EffectType>(n);
}

// The effect fields shared by weapons and support areas.
template <class T>
void ReadEffects(T& w, const engine::FieldReader& f) {
    // T needs no common base, just six members with these names, which is how WeaponC can share
    // the code with the weapons.
    ReadEffectType(f, "effectTypeForAlly", w.effectTypeForAlly);
    f.read("effectValueForAlly", w.effectValueForAlly);
    f.read("effectTimeForAlly", w.effectTimeForAlly);
    ReadEffectType(f, "effectTypeForEnemy", w.effectTypeForEnemy);
    f.read("effectValueForEnemy", w.effectValueForEnemy);
    f.read("effectTimeForEnemy", w.effectTimeForEnemy);
}

// Takes the base type, so WeaponA, WeaponB and WeaponD pass through here before reading their own
// extra fields.
void ReadWeapon(Weapon::Weapon_& w, const engine::FieldReader& f) {
    f.read("unitCode", w.unitCode);
    f.read("damageType", w.damageType);
    f.read("effectName", w.effectName);
    ReadEffects(w, f);
}

}  // namespace

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
    registry.add<Weapon::WeaponA>("WeaponA",
                                  [](Weapon::WeaponA& w, const engine::FieldReader& f) { ReadWeapon(w, f); });
    registry.add<Weapon::WeaponB>("WeaponB", [](Weapon::WeaponB& w, const engine::FieldReader& f) {
        ReadWeapon(w, f);
        f.read("adjust", w.adjust);
    });
    registry.add<Weapon::WeaponD>("WeaponD", [](Weapon::WeaponD& w, const engine::FieldReader& f) {
        ReadWeapon(w, f);
        f.read("adjust", w.adjust);
        f.read("audioClip", w.audioClip);
    });
    registry.add<Event::WeaponCtrl>("WeaponCtrl", [](Event::WeaponCtrl& c, const engine::FieldReader& f) {
        f.read("templateName", c.templateName);
        f.read("audioClip", c.audioClip);
    });
    registry.add<Weapon::WeaponSE>(
        "WeaponSE", [](Weapon::WeaponSE& s, const engine::FieldReader& f) { f.read("audioClip", s.audioClip); });
    // Reads a reference to its unit where the weapons read a unitCode, so it calls ReadEffects
    // directly and skips ReadWeapon.
    registry.add<Weapon::WeaponC>("WeaponC", [](Weapon::WeaponC& c, const engine::FieldReader& f) {
        f.ref("unit", c.unit);
        ReadEffects(c, f);
    });
    registry.add<Unit::Effect>("Effect");
    registry.add<Unit::Effects>("Effects");
    registry.add<EntryCircle>("EntryCircle", [](EntryCircle& c, const engine::FieldReader& f) {
        f.ref("circle", c.circle);
        f.read("spriteCircle", c.spriteCircle);
    });
    registry.add<EntryParticle>("EntryParticle");
    // The leading :: selects the HitEffect of the global namespace.
    registry.add<::HitEffect>("HitEffect");
    registry.add<Effect::Hit>("Hit");
}

}  // namespace Com::Quenby::Ostral
