// UnatB: a weapon hit, the hit reaction and knock-back, arming the unit's own
// weapon, death with its payout, and changing sides.
#include <cmath>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/DataAssets.h"
#include "game/core/UnitInfoData.h"
#include "game/unit/Effect.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"
#include "game/unit/weapon/WeaponSE.h"
#include "game/unit/weapon/Weapon_.h"

namespace Com::Quenby::Ostral::Unit {

// Each handler captures this unit and hands on the one argument its step uses: the clip's float as
// a duration, its int as the round, nothing for the two destroy steps.
void UnatB::AnswerCombatEvents() {
    answer("DamageTween", [this](const engine::EventArgs& a) { DamageTween(a.floatValue); });
    answer("SetAttackRound", [this](const engine::EventArgs& a) { SetAttackRound(a.intValue); });
    answer("VibrateScreen", [this](const engine::EventArgs& a) { VibrateScreen(a.floatValue); });
    answer("DestroyTween", [this](const engine::EventArgs&) { DestroyTween(); });
    answer("Destroyed", [this](const engine::EventArgs&) { Destroyed(); });
}

// Reached for a weapon of the opposing side while the battle runs and the
// unit is not in "destroy" mode.
void UnatB::OnWeaponContact(engine::Collider2D& weaponCollider) {
    engine::GameObject& self = gameObject();
    engine::GameObject& o = weaponCollider.gameObject();
    // Copies: the table may grow while the hit is worked out.
    const ContactParts::Parts weaponParts = stageCtrl->contactParts.Of(o);
    auto* w = weaponParts.weapon;
    // A spent weapon, or one that may not hurt this unit, leaves before triggerWeapon is written,
    // so that field keeps the last weapon that really struck.
    if (!w || w->weponAttackRound <= 0 || !w->CanHurt(self)) return;
    triggerWeapon = w;

    if (!w->effectName.empty() && stageCtrl->objectPool) {
        engine::GameObject* hit = stageCtrl->objectPool->getNewObject(w->effectName);
        engine::Vec2 c = self.worldPosition().xy();
        // The hit effect sits at the middle of the body's bounds, or at the unit's own position
        // without a collider; z is the unit's either way.
        if (auto* body = self.getComponent<engine::Collider2D>()) c = body->bounds().center;
        hit->setWorldPosition({c.x, c.y, self.worldPosition().z});
    }
    if (audioSource)
        if (auto* se = weaponParts.se) audioSource->playOneShot(se->audioClip);

    w->SubtractWeaponAttackRound(1);

    // Both factors belong to the struck unit. A 40 point weapon at damageRate 1.5 and a type rate
    // of 0.5 takes 30, so a unit with 25 left stops at 0 rather than -5.
    float d = w->weaponDamagePoint * damageRate * DamageRate(w->damageType);
    lifePoint = lifePoint < d ? 0.0f : lifePoint - d;
    // Must follow the new lifePoint, which it reads to choose between a plain reaction and death.
    Damage();

    if (w->effectTypeForEnemy != EffectType::Null) {
        // Away from its home place the weapon's effect is weakened and rounded down: at a decay
        // rate of 0.5, a value of 5 becomes 2.
        float value =
            w->EqualsPlaceNo() ? w->effectValueForEnemy : std::floor(w->effectValueForEnemy * Const::DecayRate);
        SetEffect(w->effectTypeForEnemy, value, w->effectTimeForEnemy);
    }
}

// A type outside the Normal to Poison range counts as 1, leaving the damage unscaled; the range
// test also lets the switch's default stand for Poison.
float UnatB::DamageRate(int damageType) {
    if (damageType < Const::DamageType_Normal || damageType > Const::DamageType_Poison) return 1.0f;
    // Config reads the bound engine's assets: kept only when that is this
    // unit's own engine, whose assets outlive the unit.
    if (&Config::BoundEngine() != &engine()) return Config::GetDamageRate(unitCode, damageType);
    // The code is stored only after a successful lookup, so a unit without an asset searches again
    // at its next hit, and a changed unitCode never reads the former unit's rates.
    if (!damageInfo_ || damageInfoCode_ != unitCode) {
        damageInfo_ = Data::DataAssets::Of(engine()).UnitInfo(unitCode);
        if (!damageInfo_) return Config::GetDamageRate(unitCode, damageType);  // its warning included
        damageInfoCode_ = unitCode;
    }
    switch (damageType) {
        case Const::DamageType_Normal:
            return damageInfo_->damageTypeNormal;
        case Const::DamageType_Holy:
            return damageInfo_->damageTypeHoly;
        case Const::DamageType_Fire:
            return damageInfo_->damageTypeFire;
        default:
            return damageInfo_->damageTypePoison;
    }
}

void UnatB::Damage() {
    if (lifePoint <= 0.0f && animator) animator->setBool(Ids().isDestroy, true);
    Disengage();
    // A unit already in the damage mode isn't triggered again, so quick hits don't queue a second
    // reaction. Ids() needs an animator, hence the order of the tests.
    if (nowMode != Const::modeDamage && animator) animator->setTrigger(Ids().doDamage);
}

void UnatB::DamageTween(float time) {
    engine::GameObject& self = gameObject();
    if (!stageCtrl || stageCtrl->isEpilogue) return;
    // The time scales the distance as well as the duration: a clip passing 0.5 moves the unit half
    // of DiffDamagedPosition in half a second. The two sides move in opposite directions.
    float dx = Const::DiffDamagedPosition * time * (self.compareTag(Const::TagAlly) ? 1.0f : -1.0f);
    engine::Tween::moveTo(self, self.localPosition() + engine::Vec3{dx, 0.0f, 0.0f}, time)
        .local()
        .ease(engine::Ease::OutQuad);
}

// The round number goes unused: every call refills the weapon and gives it the unit's current
// damage points. The sound plays even without a weapon.
void UnatB::SetAttackRound(int) {
    if (weapon)
        if (auto* w = weapon->getComponent<Weapon::Weapon_>()) {
            w->ResetWeaponAttackRound();
            w->SetWeaponDamagePoint(weaponDamagePoint);
        }
    if (audioSource && !attackSE.empty()) audioSource->playOneShot(attackSE);
}

void UnatB::VibrateScreen(float time) {
    if (stageCtrl) stageCtrl->VibrateScreen(time);
}

void UnatB::DestroyTween() {
    // The clip raises this once per death; a second call keeps the one
    // destruction effect already worn.
    if (!destroyEffect && stageCtrl && stageCtrl->objectPool) {
        destroyEffect = stageCtrl->objectPool->getNewObject("EffectA0");
        destroyEffect->setLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* e = destroyEffect->getComponent<Effect>()) e->SetParent(this);
    }
    // The fade starts on every call, whether or not an effect object could be made.
    engine::Tween::valueTo(gameObject(), engine::Color::white(), engine::Color::clear(), 0.9f, [this](engine::Color c) {
        OnUpdateUnit(c);
    }).ease(engine::Ease::OutQuad);
}

void UnatB::Destroyed() {
    engine::GameObject& self = gameObject();
    // Released already: nothing is paid twice.
    if (!self.activeSelf()) return;
    RemoveAllEffect();
    self.setWorldPosition(Const::PoolPosition);
    self.setActive(false);
    if (destroyEffect) {
        destroyEffect->setWorldPosition(Const::PoolPosition);
        destroyEffect->setActive(false);
        destroyEffect->setParent(nullptr, true);
        // Forgotten here so that a reused unit gets a new destruction effect at its next death.
        destroyEffect = nullptr;
    }
    if (!stageCtrl) return;
    // A unit with return points gives them back to the summon count whatever its side; only an
    // enemy without them adds to the score.
    if (retPoint != 0)
        stageCtrl->AddNumOfSummon(unitCode, retPoint);
    else if (self.compareTag(Const::TagEnemy))
        stageCtrl->destroyPoint += Config::GetUnitScorePoint(unitCode);
}

void UnatB::Conversion() {
    engine::GameObject& self = gameObject();
    self.setTag(Const::TagOpponent(self.tag()));
    // Read after setTag, so the weapon, the support areas and the scale all follow the new side.
    const std::string& tag = self.tag();
    if (weapon) weapon->setTag(std::string(Const::ToWeaponTag(tag)));
    for (auto* s : supports) s->setTag(std::string(Const::ToEffectTag(tag)));
    Swap();
    if (tag == Const::TagAlly)
        self.setLocalScale(Const::EntryAllyUnitScale);
    else if (tag == Const::TagEnemy)
        self.setLocalScale(Const::EntryEnemyUnitScale);
    // The searches keep each side's members; this one changed sides.
    if (stageCtrl) stageCtrl->MarkSearchesDirty();
    if (stageCtrl) stageCtrl->contactParts.layers.Converted(*this);
}

}  // namespace Com::Quenby::Ostral::Unit
