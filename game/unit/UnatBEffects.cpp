// UnatB: status effects — giving, renewing and ending effect objects, the
// factor operations they call, and the support-area contacts.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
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

// tag == text for a tag text known here: a length and a few bytes, compared
// without a call (these run at every support-area stay).
bool TagIs(const std::string& tag, std::string_view text) {
    return tag.size() == text.size() && std::char_traits<char>::compare(tag.data(), text.data(), text.size()) == 0;
}
constexpr std::string_view kAlly = Const::TagAlly;
constexpr std::string_view kEnemy = Const::TagEnemy;
constexpr std::string_view kAllyEffect = Const::TagAllyEffect;
constexpr std::string_view kEnemyEffect = Const::TagEnemyEffect;

// The area's for-ally effect for a unit of the area's own side, its
// for-enemy effect for any other; false for none.
bool EffectFor(const std::string& unitTag, const Weapon::WeaponC& c, Const::TagKind areaKind, EffectType& type,
               float& value, float& time) {
    const bool own =
        Const::SideOfKind(areaKind) == Const::TagKind::Ally ? TagIs(unitTag, kAlly) : TagIs(unitTag, kEnemy);
    type = own ? c.effectTypeForAlly : c.effectTypeForEnemy;
    value = own ? c.effectValueForAlly : c.effectValueForEnemy;
    time = own ? c.effectTimeForAlly : c.effectTimeForEnemy;
    return type != EffectType::Null;
}

// Parks a released effect object: out of sight, detached, switched off.
void Park(engine::GameObject& o) {
    o.setWorldPosition(Const::PoolPosition);
    o.setParent(nullptr, true);
    o.setActive(false);
}

}  // namespace

// Renewals (an area's, at every physics step) only walk the list; a new
// effect object is the rare case.
void UnatB::SetEffect(EffectType effectType, float effectValue, float effectTime) {
    for (Effect* e : effectComponents_)
        if (e && e->SetExtension(effectType, effectValue, effectTime)) return;
    AddEffect(effectType, effectValue, effectTime);
}

void UnatB::AddEffect(EffectType effectType, float effectValue, float effectTime) {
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
    IndexHeld();
}

void UnatB::IndexHeld() {
    heldByType_.fill(nullptr);
    for (Effect* e : effectComponents_) {
        if (!e) continue;
        const auto i = static_cast<std::uint32_t>(e->GetEffectType());
        if (i < kEffectTypes && !heldByType_[i]) heldByType_[i] = e;
    }
}

Effect* UnatB::HeldOf(EffectType type) const {
    const auto i = static_cast<std::uint32_t>(type);
    if (i >= kEffectTypes) return nullptr;
    Effect* e = heldByType_[i];
    return e && e->GetEffectType() == type ? e : nullptr;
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
        IndexHeld();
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
    IndexHeld();
}

void UnatB::SetPlaybackFloat(int ParameterIds::*which, float value) {
    const int id = Ids().*which;
    if (id < 0) return;  // the controller has no such float
    // Equal already: the write would change nothing.
    if (const float now = animator->getFloat(id); now > 0.0f && now != value) animator->setFloat(id, value);
}

void UnatB::UpMoveSpeed(float upPoint) {
    moveSpeedToUp = std::max(moveSpeedToUp, upPoint);
    if (animator) SetPlaybackFloat(&ParameterIds::moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::DownMoveSpeed(float downPoint) {
    moveSpeedToDown = std::min(moveSpeedToDown, downPoint);
    if (animator) SetPlaybackFloat(&ParameterIds::moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::ResetUpMoveSpeed() {
    moveSpeedToUp = 1.0f;
    if (animator) SetPlaybackFloat(&ParameterIds::moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::ResetDownMoveSpeed() {
    moveSpeedToDown = 1.0f;
    if (animator) SetPlaybackFloat(&ParameterIds::moveSpeed, moveSpeedToDown * moveSpeedToUp);
}

void UnatB::UpAttackCycle(float upPoint) {
    attackCycleToUp = std::max(attackCycleToUp, upPoint);
    if (animator) SetPlaybackFloat(&ParameterIds::attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::DownAttackCycle(float downPoint) {
    attackCycleToDown = std::min(attackCycleToDown, downPoint);
    if (animator) SetPlaybackFloat(&ParameterIds::attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::ResetUpAttackCycle() {
    attackCycleToUp = 1.0f;
    if (animator) SetPlaybackFloat(&ParameterIds::attackCycle, attackCycleToDown * attackCycleToUp);
}

void UnatB::ResetDownAttackCycle() {
    attackCycleToDown = 1.0f;
    if (animator) SetPlaybackFloat(&ParameterIds::attackCycle, attackCycleToDown * attackCycleToUp);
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

bool UnatB::AreaEffect(engine::Collider2D& area, Const::TagKind areaKind, const Weapon::WeaponC*& c, EffectType& type,
                       float& value, float& time) {
    c = stageCtrl->contactParts.Of(area.gameObject()).area;
    return c && EffectFor(gameObject().tag(), *c, areaKind, type, value, time);
}

// Nearly every stay renews an effect the unit holds at the area's strength
// already, so that changes nothing but its expiry: that case is worked out
// here in full, without a call or a text compare (this runs for every body
// inside an area at every physics step): the tags by their numbers, the
// area's parts as known already, the clock kept since awake. Any other case,
// an area whose parts are not known yet, and a unit not awoken go on to
// OnSupportAreaStay, which works it out from the start.
void UnatB::onTriggerStay(engine::Collider2D& other) {
    const StageCtrl* ctrl = stageCtrl;
    if (!ctrl || ctrl->isEpilogue) return;
    const engine::GameObject& o = other.gameObject();
    const std::uint32_t areaTag = o.tagId();
    // The tag of a unit of the area's own side.
    std::uint32_t ownSide;
    if (areaTag == tags_.allyEffect)
        ownSide = tags_.ally;
    else if (areaTag == tags_.enemyEffect)
        ownSide = tags_.enemy;
    else
        return OnSupportAreaStay(other);
    if (const Weapon::WeaponC* c = ctrl->contactParts.KnownAreaOf(o)) {
        // As EffectFor: the for-ally effect for a unit of the area's own side.
        const bool own = gameObject().tagId() == ownSide;
        const EffectType type = own ? c->effectTypeForAlly : c->effectTypeForEnemy;
        if (type == EffectType::Null) return;
        const float value = own ? c->effectValueForAlly : c->effectValueForEnemy;
        // The larger value is the held one, decayed away from home or not.
        if (Effect* e = HeldOf(type); e && e->effectValue >= value && e->effectValue >= value * Const::DecayRate) {
            e->Renew(own ? c->effectTimeForAlly : c->effectTimeForEnemy, static_cast<float>(clock_->time()));
            return;
        }
    }
    OnSupportAreaStay(other);
}

// A stay that adds its effect or may raise it (onTriggerStay has found it is
// not a plain renewal).
void UnatB::OnSupportAreaStay(engine::Collider2D& other) {
    // Stays come at every physics step: the two area tags are asked first,
    // and the unit's tag only against the one text that makes it the area's
    // own side.
    const engine::GameObject& o = other.gameObject();
    const std::string& areaTag = o.tag();
    Const::TagKind kind;
    if (TagIs(areaTag, kAllyEffect))
        kind = Const::TagKind::AllyEffect;
    else if (TagIs(areaTag, kEnemyEffect))
        kind = Const::TagKind::EnemyEffect;
    else
        return;
    const Weapon::WeaponC* c = stageCtrl->contactParts.AreaOf(o);
    EffectType type{};
    float value = 0.0f, time = 0.0f;
    if (!c || !EffectFor(gameObject().tag(), *c, kind, type, value, time)) return;
    Effect* held = nullptr;
    for (Effect* e : effectComponents_)
        if (e && e->GetEffectType() == type) {
            held = e;
            break;
        }
    // Most stays renew an effect at the strength it has already: the larger
    // value is then its own whether or not the area is away from its home
    // place, so that test (a profile read) is left out.
    const bool asStrong = held && held->effectValue >= value && held->effectValue >= value * Const::DecayRate;
    if (!asStrong && !c->EqualsPlaceNo(kind == Const::TagKind::AllyEffect)) value *= Const::DecayRate;
    if (held)
        held->SetExtension(type, value, time);
    else
        AddEffect(type, value, time);
}

void UnatB::OnSupportAreaExit(engine::Collider2D& other, Const::TagKind areaKind) {
    const Weapon::WeaponC* area = nullptr;
    EffectType type{};
    float value = 0.0f, time = 0.0f;
    if (!AreaEffect(other, areaKind, area, type, value, time)) return;
    RemoveEffect(type);
}

}  // namespace Com::Quenby::Ostral::Unit
