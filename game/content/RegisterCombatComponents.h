#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Com::Quenby::Ostral {

// Registers the weapon, status-effect, converter, summon and hit visual components templates
// may name, with their JSON fields (effect types as their numbers 0 to 8):
//   "WeaponA", "WeaponB", "WeaponD" {unitCode, damageType, effectName,
//       effectTypeForAlly, effectValueForAlly, effectTimeForAlly,
//       effectTypeForEnemy, effectValueForEnemy, effectTimeForEnemy}
//       plus "adjust" [x, y, z] for WeaponB and WeaponD, "audioClip" for WeaponD
//   "WeaponCtrl" {templateName, audioClip}
//   "WeaponSE"   {audioClip}
//   "WeaponC"    {unit (path to the carrier), effect fields as above}
//   "Effect", "Effects" {}
//   "EntryCircle" {circle (path to the child showing the sprite), spriteCircle [sprite names]}
//   "EntryParticle", "HitEffect", "Hit" {}
// "UnatD" is registered with the fighting unit's fields plus conversionSE
// (see RegisterComponents).
void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace Com::Quenby::Ostral
