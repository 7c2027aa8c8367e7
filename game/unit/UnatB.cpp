#include "game/unit/UnatB.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TagIds.h"
#include "engine/Tween.h"
#include "game/battle/LifePoint.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/QuenbyMath.h"
#include "game/unit/effect/EntryCircle.h"
#include "game/unit/effect/EntryParticle.h"

namespace Com::Quenby::Ostral::Unit {

using Common::QuenbyMath;

void UnatB::awake() {
    OstralObject::awake();
    const std::string base = "unat" + unitCode + Const::Vari00;
    aniNameAttack = base + "@attack";
    aniNameDamage = base + "@damage";
    aniNameForward = base + "@forward";
    aniNameWait = base + "@wait";
    aniNameDestroy = base + "@destroy";
    answer("OnCompleteAttack", [this](const engine::EventArgs&) { OnCompleteAttack(); });
    answer("PlayForwardSE", [this](const engine::EventArgs&) { PlayForwardSE(); });
    AnswerCombatEvents();
    for (auto* s : supports) supportPlaces_.push_back(s->localPosition());
    engine::TagIds& ids = engine::TagIds::of(engine());
    tags_ = {ids.idOf(Const::TagAlly), ids.idOf(Const::TagEnemy), ids.idOf(Const::TagAllyEffect),
             ids.idOf(Const::TagEnemyEffect)};
    clock_ = &engine().time();
}

Const::TagKind UnatB::OwnKind() const {
    const std::uint32_t id = gameObject().tagId();
    if (id == tags_.ally) return Const::TagKind::Ally;
    if (id == tags_.enemy) return Const::TagKind::Enemy;
    return Const::KindOfTag(gameObject().tag());  // no side, or before awake
}

void UnatB::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (audioSource) audioSource->setVolume(Config::GetSeVolume());
    Initialize();
}

void UnatB::ApplySideFigures() {
    const bool full = EqualsPlaceNo();
    maxLifePoint = lifePoint = Config::GetLifePoint(unitCode, full);
    weaponDamagePoint = Config::GetWeaponDamagePoint(unitCode, full);
}

void UnatB::Initialize() {
    animator = gameObject().getComponent<engine::Animator>();
    ApplySideFigures();
    moveSpeedToDown = damageRate = weaponDamageToUp = weaponDamageToDown = 1.0f;
    attackCycleToUp = attackCycleToDown = moveSpeedToUp = 1.0f;
    moveSpeed = Config::GetMoveSpeed(unitCode);
    attackRange = Config::GetAttackRange(unitCode);
    waitAdditionX = engine().random().range(0.0f, 1.0f);
    isEngage_ = false;
    // No mode until the first frame step, as a new unit: a unit taken again
    // from the pool would otherwise keep "destroy" from its last life, and
    // be neither found nor hit during its entry.
    nowMode = {};
    effectList.clear();
    effectComponents_.clear();
    IndexHeld();
    if (lifePointGauge) lifePointGauge->Initialize();
}

void UnatB::Entry(int ret) {
    // A reused unit was handed out before it was tagged: its figures follow
    // the side it is placed on now.
    if (started()) ApplySideFigures();
    attackMode = false;
    isEntry_ = true;
    const std::string& tag = gameObject().tag();
    if (weapon) weapon->setTag(std::string(Const::ToWeaponTag(tag)));
    for (std::size_t i = 0; i < supports.size(); ++i) {
        // A death by poison parks the areas away from the unit; they come
        // back to their place in the template.
        if (i < supportPlaces_.size()) supports[i]->setLocalPosition(supportPlaces_[i]);
        supports[i]->setTag(std::string(Const::ToEffectTag(tag)));
        supports[i]->setActive(true);
    }
    retPoint = ret;

    engine::Vec3 p = gameObject().localPosition();
    p.y = engine().random().range(-3.0f, 1.2f);
    Swap();
    gameObject().setLocalPosition(StageCtrl::CalcDepth(p));

    engine::Tween::valueTo(gameObject(), engine::Color::clear(), engine::Color::white(), Const::EntryTime,
                           [this](engine::Color c) { OnUpdateUnit(c); })
        .ease(engine::Ease::OutQuad)
        .onComplete([this] { OnCompleteEntry(); });

    // The summon circle and particle are worn while entering. A unit that
    // fell during its last entry never ended it: its visuals go back first.
    ParkEntryVisuals();
    if (stageCtrl && stageCtrl->objectPool) {
        entryCircle = stageCtrl->objectPool->getNewObject("EntryCircle");
        if (auto* c = entryCircle->getComponent<EntryCircle>()) c->SetParentUnit(&gameObject());
        entryParticle = stageCtrl->objectPool->getNewObject("EntryParticle");
        if (auto* particle = entryParticle->getComponent<EntryParticle>()) particle->SetParentUnit(&gameObject());
    }
    if (stageCtrl) stageCtrl->UnitMoved(gameObject());
}

void UnatB::ParkEntryVisuals() {
    for (auto* o : {entryCircle, entryParticle}) {
        // Once parked they may have gone to another unit.
        if (!o || o->parent() != &gameObject() || !o->activeSelf()) continue;
        o->setWorldPosition(Const::PoolPosition);
        o->setActive(false);
    }
}

void UnatB::OnCompleteEntry() {
    isEntry_ = false;
    ParkEntryVisuals();
    Forward();
    waitPosition = gameObject().localPosition();
    waitPosition.x += gameObject().compareTag(Const::TagAlly) ? -Const::DiffWaitPosition : Const::DiffWaitPosition;
    engine::Tween::stopAll(gameObject());
}

bool UnatB::InBattle() const { return stageCtrl && !stageCtrl->isEpilogue; }

// The frame step: the life gauge, the depth, then what the unit does in the
// state its animator plays, and whether it has fallen.
void UnatB::update() {
    if (!stageCtrl) {
        if (lifePointGauge) lifePointGauge->gameObject().setActive(false);
        return;
    }
    UpdateLifePointGauge();
    if (stageCtrl->isEpilogue) return;
    engine::GameObject& self = gameObject();
    const engine::Vec3 before = self.localPosition();
    // Most frames the depth is right already, and the setter then changes nothing.
    currentPosition = StageCtrl::CalcDepth(before);
    self.setLocalPosition(currentPosition);
    const Const::TagKind ownKind = OwnKind();
    if (animator) {
        const std::string& state = animator->currentStateName(0);
        animatorState = &state;
        const Mode mode = &state == lastState_.name ? lastState_.mode : ModeOf(state);
        switch (mode) {
            case Mode::Wait:
                if (isEntry_) break;
                nowMode = Const::modeWait;
                attackMode ? RushStep(mode, ownKind) : HoldStep(ownKind);
                break;
            case Mode::Forward:
                nowMode = Const::modeForward;
                attackMode ? RushStep(mode, ownKind) : HoldStep(ownKind);
                break;
            case Mode::Attack:
                nowMode = Const::modeAttack;
                break;
            case Mode::Damage:
                nowMode = Const::modeDamage;
                break;
            case Mode::Destroy:
                nowMode = Const::modeDestroy;
                break;
            case Mode::Other:
                break;
        }
        if (lifePoint <= 0.0f) Fall();
    }
    // The depth write and the walk moved this unit: the searches read its
    // place again, once. Nobody searches this unit's side before this point
    // (its own searches look at the other side).
    const engine::Vec3 now = self.localPosition();
    if (now.x != before.x || now.y != before.y || now.z != before.z) stageCtrl->UnitMoved(self, ownKind);
}

void UnatB::UpdateLifePointGauge() {
    if (!lifePointGauge || maxLifePoint == 0.0f) return;
    // Most frames the life is as the gauge shows it already.
    const float ratio = lifePoint / maxLifePoint * 100.0f;
    if (ratio != lifePointGauge->nowRatio) lifePointGauge->ImmediateResize(ratio);
}

namespace {

// The opposing side of a unit of `ownKind`; a unit of no side finds nobody.
Const::TagKind OpponentOf(Const::TagKind ownKind) {
    return ownKind == Const::TagKind::Ally    ? Const::TagKind::Enemy
           : ownKind == Const::TagKind::Enemy ? Const::TagKind::Ally
                                              : Const::TagKind::Other;
}

}  // namespace

// Rushing: attack what is in reach, else close on the nearest opponent ahead
// (IsArrive is false in rush mode); one search.
void UnatB::RushStep(Mode mode, Const::TagKind ownKind) {
    bool inReach = false;
    enemyUnit =
        stageCtrl->CanAttackOrFindEnemy(currentPosition, attackRange, OpponentOf(ownKind), inReach, &searchStart_);
    if (inReach) {
        Attack();
    } else if (enemyUnit) {
        WalkToward(enemyUnit->localPosition());
        Forward();
    } else if (mode == Mode::Forward) {
        Wait();
    }
}

// Holding: attack what is in reach, else go to the wait position and wait there.
void UnatB::HoldStep(Const::TagKind ownKind) {
    enemyUnit = stageCtrl->CanAttack(currentPosition, attackRange, OpponentOf(ownKind));
    if (enemyUnit) {
        Attack();
    } else if (IsArrive()) {
        Wait();
    } else {
        WalkToward(waitPosition);
        Forward();
    }
}

// A unit out of life plays its destruction once, its support areas put away.
void UnatB::Fall() {
    if (animator->getBool(Ids().isDestroy)) return;
    animator->setBool(Ids().isDestroy, true);
    for (auto* s : supports) {
        s->setWorldPosition(Const::PoolPosition);
        s->setActive(false);
    }
}

UnatB::Mode UnatB::ModeOf(const std::string& state) {
    // State names live in the shared controller: once a name has been
    // matched, its address answers for it.
    if (&state == lastState_.name) return lastState_.mode;
    for (auto& known : stateCache_)
        if (known.name == &state) {
            lastState_ = known;
            return known.mode;
        }
    Mode mode = Mode::Other;
    if (state == aniNameWait)
        mode = Mode::Wait;
    else if (state == aniNameForward)
        mode = Mode::Forward;
    else if (state == aniNameAttack)
        mode = Mode::Attack;
    else if (state == aniNameDamage)
        mode = Mode::Damage;
    else if (state == aniNameDestroy)
        mode = Mode::Destroy;
    if (stateCacheSize_ < stateCache_.size()) stateCache_[stateCacheSize_++] = {&state, mode};
    lastState_ = {&state, mode};
    return mode;
}

void UnatB::WalkToward(engine::Vec3 destination) {
    // The caller tells the searches that the unit moved.
    engine::GameObject& self = gameObject();
    const engine::Vec3 here = self.localPosition();
    // The way left is both the aim's length to scale and the step's limit.
    const float wayLeft = (destination - here).length();
    const engine::Vec3 aim = QuenbyMath::GetTargetPositionOfLength(destination, here, wayLeft);
    float s = moveSpeed * (moveSpeedToUp * moveSpeedToDown);
    if (!(s > 0.0f)) return;  // a unit without speed stays where it is
    const float smoothTime = QuenbyMath::GetTime(QuenbyMath::targetDistance, s);
    const float deltaTime = clock_->deltaTime();  // walks come from update, after awake
    if (smoothTime != walkStep_.smoothTime || deltaTime != walkStep_.deltaTime)
        walkStep_ = {smoothTime, deltaTime, engine::Tween::moveUpdateFraction(smoothTime, deltaTime)};
    engine::Tween::moveUpdateLocal(self, aim, walkStep_.fraction, destination, wayLeft);
}

bool UnatB::IsArrive() {
    if (attackMode) return false;
    if ((waitPosition - gameObject().localPosition()).length() < waitAdditionX) {
        engine::Tween::stopAll(gameObject());
        return true;
    }
    return false;
}

const UnatB::ParameterIds& UnatB::Ids() {
    // Only called with an animator.
    if (animator->controller() != parameterIds_.controller.get()) {
        using Type = engine::AnimatorParameterType;
        ParameterIds& p = parameterIds_;
        p.controller = animator->sharedController();
        p.isForward = animator->parameterId(Const::AniParamIsForward, Type::Bool);
        p.isDestroy = animator->parameterId(Const::AniParamIsDestroy, Type::Bool);
        p.doAttack = animator->parameterId(Const::AniParamDoAttack, Type::Trigger);
        p.doDamage = animator->parameterId(Const::AniParamDoDamage, Type::Trigger);
        p.moveSpeed = animator->parameterId("moveSpeed", Type::Float);
        p.attackCycle = animator->parameterId("attackCycle", Type::Float);
    }
    return parameterIds_;
}

void UnatB::Attack() {
    isEngage_ = true;
    if (!animator) return;
    animator->setTrigger(Ids().doAttack);
    animator->setBool(Ids().isForward, false);
}

void UnatB::Forward() {
    isEngage_ = false;
    if (!animator) return;
    animator->setBool(Ids().isForward, true);
}

void UnatB::Wait() {
    isEngage_ = false;
    if (animator) animator->setBool(Ids().isForward, false);
}

void UnatB::EnableAttackMode() {
    if (attackMode) return;
    engine::GameObject& self = gameObject();
    engine::Tween::moveTo(self, self.localPosition(), engine().random().range(0.1f, 0.5f)).local();
    attackMode = true;
}

void UnatB::OnCompleteAttack() {
    if (attackMode)
        Forward();
    else
        Wait();
}

void UnatB::PlayForwardSE() {
    if (stageCtrl && !forwardSE.empty() && audioSource) audioSource->playOneShot(forwardSE);
}

// ---- contacts --------------------------------------------------------------------------------

void UnatB::onTriggerEnter(engine::Collider2D& other) {
    if (!InBattle()) return;
    // Only a weapon of the opposing side acts: its tag is the one text asked
    // (each compared at a length known here).
    using V = std::string_view;
    const std::string& otherTag = other.gameObject().tag();
    const bool opposingWeapon = gameObject().tag() == V(Const::TagAlly) ? otherTag == V(Const::TagEnemyWeapon)
                                                                        : otherTag == V(Const::TagAllyWeapon);
    if (opposingWeapon && !Const::IsDestroyMode(nowMode)) OnWeaponContact(other);
}

void UnatB::onTriggerExit(engine::Collider2D& other) {
    if (!InBattle()) return;
    const Const::TagKind kind = Const::KindOfTag(other.gameObject().tag());
    if (Const::IsEffectKind(kind)) OnSupportAreaExit(other, kind);
}

// The hit is in UnatBCombat.cpp, the support areas (onTriggerStay too) in
// UnatBEffects.cpp.

}  // namespace Com::Quenby::Ostral::Unit
