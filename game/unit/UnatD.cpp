/*
 * Sorts each contact of the converter by the other object's tag. Its own side and effect areas are
 * ignored, a body of the other side is converted or merely touched, and a weapon takes life.
 * Conversion, touch and death all end in the animator's destroy flag, which is also the test that
 * refuses later contacts. The unit therefore acts once, though its mode changes only afterwards.
 */
#include "game/unit/UnatD.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatA.h"
#include "game/unit/weapon/Weapon_.h"

namespace Com::Quenby::Ostral::Unit {

void UnatD::onTriggerEnter(engine::Collider2D& other) {
    if (nowMode == Const::modeDamage || nowMode == Const::modeDestroy) return;
    if (!stageCtrl || stageCtrl->isEpilogue) return;
    // Spent (converted a unit, touched a base, or no life left) but its
    // animator has not reached the destroy state yet: it converts no more.
    if (animator && animator->getBool(Const::AniParamIsDestroy)) return;
    engine::GameObject& self = gameObject();
    engine::GameObject& o = other.gameObject();
    const std::string& otherTag = o.tag();
    if (Const::ToUnitTag(otherTag) == self.tag()) return;

    if (!Const::IsWeaponTag(otherTag)) {
        if (Const::IsEffectTag(otherTag)) {
            engine().log().debug("IsEffectTag");
            return;
        }
        if (auto* unit = o.getComponent<UnatB>()) {
            if (audioSource && !conversionSE.empty()) audioSource->playOneShot(conversionSE);
            // The converted unit now bears this side's tag, so a later contact with it ends at the
            // side test above.
            unit->Conversion();
            if (animator) animator->setBool(Const::AniParamIsDestroy, true);
        } else if (o.getComponent<UnatA>()) {
            if (animator) animator->setBool(Const::AniParamIsDestroy, true);
        }
        return;
    }

    auto* w = o.getComponent<Weapon::Weapon_>();
    if (!w || w->weponAttackRound <= 0 || !w->CanHurt(self)) return;
    // A weapon tag that belongs to neither side gets this far and is dropped here, before a round
    // is spent.
    if (Const::ToUnitTag(otherTag) != Const::TagOpponent(self.tag())) return;
    if (stageCtrl->objectPool) {
        engine::GameObject* hit = stageCtrl->objectPool->getNewObject("hitA");
        hit->setWorldPosition(self.worldPosition());
    }
    w->SubtractWeaponAttackRound(1);
    float d = w->weaponDamagePoint;
    // Life stops at zero: 5 left against 8 points gives 0, which Damage() then takes as death.
    lifePoint = lifePoint < d ? 0.0f : lifePoint - d;
    Damage();
}

void UnatD::Damage() {
    if (lifePoint <= 0.0f && animator) animator->setBool(Const::AniParamIsDestroy, true);
    Disengage();
}

}  // namespace Com::Quenby::Ostral::Unit
