// UnatB: status effects — giving, renewing and ending effect objects, the
// factor operations they call, and the support-area contacts.
#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/unit/Effect.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"
#include "game/unit/weapon/WeaponC.h"

namespace Com::Quenby::Ostral::Unit {

namespace {

// Effect objects are made from "Effect0" + the type's number.
const char* EffectTemplate(EffectType type) {
    static constexpr const char* kNames[] = {"Effect00", "Effect01", "Effect02", "Effect03", "Effect04",
                                             "Effect05", "Effect06", "Effect07", "Effect08"};
    auto i = static_cast<std::size_t>(type);
    return i < std::size(kNames) ? kNames[i] : kNames[0];
}

// Parks a released effect object: out of sight, detached, switched off.
void Park(engine::GameObject& o) {
    o.setWorldPosition(Const::PoolPosition);
    o.setParent(nullptr, true);
    o.setActive(false);
}

}  // namespace

void UnatB::SetEffect(EffectType effectType, float effectValue, float effectTime) {
    for (Effect* e : effectComponents_)
        if (e && e->SetExtension(effectType, effectValue, effectTime)) return;
    if (!stageCtrl || !stageCtrl->objectPool) return;
    engine::GameObject* o = stageCtrl->objectPool->getNewObject(EffectTemplate(effectType));
    // One effect per type at most: room for all of them at the first.
    if (effectList.capacity() < 8) {
        effectList.reserve(8);
        effectComponents_.reserve(8);
    }
    auto* e = o->getComponent<Effect>();
    effectList.push_back(o);
    effectComponents_.push_back(e);
    o->setLocalPosition(Const::EffectPosition);
    if (e) e->SetParent(this, effectType, effectValue, effectTime);
}

void UnatB::RemoveEffect(EffectType effectType) {
    for (std::size_t i = 0; i < effectList.size(); ++i) {
        engine::GameObject* o = effectList[i];
        Effect* e = effectComponents_[i];
        if (!e || e->GetEffectType() != effectType || !o->activeSelf()) continue;
        e->CleanUp();
        Park(*o);
        effectList.erase(effectList.begin() + static_cast<std::ptrdiff_t>(i));
        effectComponents_.erase(effectComponents_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void UnatB::RemoveAllEffect() {
    for (std::size_t i = 0; i < effectList.size(); ++i) {
        if (Effect* e = effectComponents_[i]) e->CleanUp();
        Park(*effectList[i]);
    }
    effectList.clear();
    effectComponents_.clear();
}

void UnatB::SetPlaybackFloat(int id, float value) {
    if (id < 0) return;  // the controller has no such float
    // Equal already: the write would change nothing.
    if (const float now = animator->getFloat(id); now > 0.0f && now != value) animator->setFloat(id, value);
}

void UnatB::UpLifePoint(float upPoint) { lifePoint = std::min(maxLifePoint, lifePoint + upPoint); }

void UnatB::DownLifePoint(float downPoint) { lifePoint -= downPoint; }

void UnatB::UpMoveSpeed(float upPoint) {
    moveSpeedToUp = std::max(moveSpeedToUp, upPoint);
    if (animator) SetPlaybackFloat(Ids().moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::DownMoveSpeed(float downPoint) {
    moveSpeedToDown = std::min(moveSpeedToDown, downPoint);
    if (animator) SetPlaybackFloat(Ids().moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::ResetUpMoveSpeed() {
    moveSpeedToUp = 1.0f;
    if (animator) SetPlaybackFloat(Ids().moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::ResetDownMoveSpeed() {
    moveSpeedToDown = 1.0f;
    if (animator) SetPlaybackFloat(Ids().moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::UpAttackCycle(float upPoint) {
    attackCycleToUp = std::max(attackCycleToUp, upPoint);
    if (animator) SetPlaybackFloat(Ids().attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::DownAttackCycle(float downPoint) {
    attackCycleToDown = std::min(attackCycleToDown, downPoint);
    if (animator) SetPlaybackFloat(Ids().attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::ResetUpAttackCycle() {
    attackCycleToUp = 1.0f;
    if (animator) SetPlaybackFloat(Ids().attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::ResetDownAttackCycle() {
    attackCycleToDown = 1.0f;
    if (animator) SetPlaybackFloat(Ids().attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::UpWeaponDamage(float upPoint) {
    weaponDamageToUp = std::max(weaponDamageToUp, upPoint);
    damageRate = weaponDamageToUp * weaponDamageToDown;
}

void UnatB::DownWeaponDamage(float downPoint) {
    weaponDamageToDown = std::min(weaponDamageToDown, downPoint);
    damageRate = weaponDamageToUp * weaponDamageToDown;
}

void UnatB::ResetUpWeaponDamage() {
    damageRate = weaponDamageToDown;
    weaponDamageToUp = 1.0f;
}

void UnatB::ResetDownWeaponDamage() {
    weaponDamageToDown = 1.0f;
    damageRate = weaponDamageToUp;
}

// The area's for-ally effect for its own side, its for-enemy effect for the
// other.
bool UnatB::AreaEffect(engine::Collider2D& area, Const::TagKind areaKind, const Weapon::WeaponC*& c,
                       EffectType& type, float& value, float& time) {
    c = stageCtrl->contactParts.Of(area.gameObject()).area;
    if (!c) return false;
    const bool own = Const::IsSideTag(gameObject().tag(), Const::SideOfKind(areaKind));
    type = own ? c->effectTypeForAlly : c->effectTypeForEnemy;
    value = own ? c->effectValueForAlly : c->effectValueForEnemy;
    time = own ? c->effectTimeForAlly : c->effectTimeForEnemy;
    return type != EffectType::Null;
}

void UnatB::OnSupportAreaStay(engine::Collider2D& other, Const::TagKind areaKind) {
    const Weapon::WeaponC* area = nullptr;
    EffectType type{};
    float value = 0.0f, time = 0.0f;
    if (!AreaEffect(other, areaKind, area, type, value, time)) return;
    const bool home = area->EqualsPlaceNo(areaKind == Const::TagKind::AllyEffect);
    SetEffect(type, home ? value : value * Const::DecayRate, time);
}

void UnatB::OnSupportAreaExit(engine::Collider2D& other, Const::TagKind areaKind) {
    const Weapon::WeaponC* area = nullptr;
    EffectType type{};
    float value = 0.0f, time = 0.0f;
    if (!AreaEffect(other, areaKind, area, type, value, time)) return;
    RemoveEffect(type);
}

}  // namespace Com::Quenby::Ostral::Unit
