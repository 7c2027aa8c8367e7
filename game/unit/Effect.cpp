/*
 * Applies one status effect to the unit it is attached to, frame by frame. SetParent fixes the
 * unit, the type, the strength and the duration, while start or Initialize sets the clock. From
 * then on update calls the unit's Up or Down method for that type and asks the unit to remove the
 * effect once its time is over. CleanUp is the counterpart that resets what the speed, attack
 * cycle and weapon damage effects changed.
 */
#include "game/unit/Effect.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral::Unit {

float Effect::Now() const { return static_cast<float>(gameObject().scene().engine().time().time()); }

void Effect::awake() {
    OstralObject::awake();
    // update uses this pointer without a null test, so awake has to run before the first frame
    // step.
    clock_ = &engine().time();
}

void Effect::start() { beginTime = Now(); }

void Effect::Initialize() { beginTime = Now(); }

// Leaves beginTime alone: the time limit counts from start or Initialize, not from this call. With
// a null parent the effect stays idle, since update and CleanUp both return at once.
void Effect::SetParent(UnatB* parent, EffectType type, float value, float time) {
    parentObject = parent;
    effectType = type;
    if (parent) gameObject().setParent(&parent->gameObject(), false);
    effectValue = value;
    effectTime = time;
    // A unit's damage rates are fixed data; reading the poison rate once
    // keeps the per-frame step free of asset lookups.
    poisonRate_ = parent && type == EffectType::LifePointDown
                      ? Config::GetDamageRate(parent->unitCode, Const::DamageType_Poison)
                      : 1.0f;
}

void Effect::update() {
    if (!parentObject) return;
    UnatB& unit = *parentObject;
    // The battle's end freezes the field, effects included.
    if (unit.stageCtrl && unit.stageCtrl->isEpilogue) return;
    // Only the life effects work with the frame's step.
    switch (effectType) {
        case EffectType::LifePointUp:
            unit.UpLifePoint(effectValue * clock_->deltaTime());
            break;
        case EffectType::LifePointDown:
            // A value of 10 at a poison rate of 1.5 takes 0.3 life in a frame of 0.02 seconds.
            unit.DownLifePoint(effectValue * clock_->deltaTime() * poisonRate_);
            break;
        case EffectType::MoveSpeedUp:
            unit.UpMoveSpeed(effectValue);
            break;
        case EffectType::MoveSpeedDown:
            unit.DownMoveSpeed(effectValue);
            break;
        case EffectType::AttackSpeedUp:
            unit.UpAttackCycle(effectValue);
            break;
        case EffectType::AttackSpeedDown:
            unit.DownAttackCycle(effectValue);
            break;
        case EffectType::WeaponDamagePointUp:
            unit.UpWeaponDamage(effectValue);
            break;
        case EffectType::WeaponDamagePointDown:
            unit.DownWeaponDamage(effectValue);
            break;
        case EffectType::Null:
            break;
    }
    // Tested after the switch, so the effect still acts in the frame that ends it. Begun at 10
    // with a time of 3, it stays at exactly 13 and goes in the first frame later than that.
    if (effectTime > 0.0f && effectTime < static_cast<float>(clock_->time()) - beginTime) unit.RemoveEffect(effectType);
}

void Effect::CleanUp() {
    if (!parentObject) return;
    UnatB& unit = *parentObject;
    switch (effectType) {
        case EffectType::MoveSpeedUp:
            unit.ResetUpMoveSpeed();
            break;
        case EffectType::MoveSpeedDown:
            unit.ResetDownMoveSpeed();
            break;
        case EffectType::AttackSpeedUp:
            unit.ResetUpAttackCycle();
            break;
        case EffectType::AttackSpeedDown:
            unit.ResetDownAttackCycle();
            break;
        case EffectType::WeaponDamagePointUp:
            unit.ResetUpWeaponDamage();
            break;
        case EffectType::WeaponDamagePointDown:
            unit.ResetDownWeaponDamage();
            break;
        // The life effects leave no factor behind: life gained or lost stays as it is.
        default:
            break;
    }
}

}  // namespace Com::Quenby::Ostral::Unit
