/*
 * Runs a base through the battle: it sets up life, gauge, look and physics layer from the side its
 * tag names, then takes weapon hits until it falls. start fetches the audio source and calls
 * Initialize, which needs the tag to be set already. Each accepted hit goes through
 * onTriggerEnter, which lowers the life, updates gauge and label, and calls Down when the life is
 * below kFallLife. Down hands over to the stage controller for the epilogue, after which contacts
 * are ignored.
 */
#include "game/unit/UnatA.h"

#include <cassert>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "game/battle/LifePoint.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/PhysicsLayer.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/weapon/WeaponSE.h"
#include "game/unit/weapon/Weapon_.h"

namespace Com::Quenby::Ostral::Unit {

bool UnatA::IsDown(const engine::GameObject* base) {
    const auto* u = base ? base->getComponent<UnatA>() : nullptr;
    // An object that carries no UnatA counts as down too.
    return !u || u->lifePoint < kFallLife;
}

void UnatA::start() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (audioSource) audioSource->setVolume(Config::GetSeVolume());
    Initialize();
}

void UnatA::Initialize() {
    engine::GameObject& self = gameObject();
    animator = self.getComponent<engine::Animator>();
    if (self.compareTag(Const::TagAlly)) {
        lifePointGauge = scene().findByName("LifePointPlayer");
        lifePoint = Const::InitPlayerLifePoint;
    } else if (self.compareTag(Const::TagEnemy)) {
        lifePointGauge = scene().findByName("LifePointBoss");
        // The controller has read the stage being played; the lookup is for a
        // base placed without one.
        if (stageCtrl && stageCtrl->stageEntity) {
            lifePoint = stageCtrl->stageEntity->enemyBossLifePoint;
        } else {
            auto stage = Config::GetStageEntity(Config::GetLastPlayStageNo(Config::GetPlaceNo()));
            // A stage that is not found gives 0 life, which IsDown reads as fallen.
            lifePoint = stage ? static_cast<float>(stage->enemyBossLifePoint) : 0.0f;
        }
    }
    // The full life is the gauge's 100 percent, so it is taken only after the side's life is
    // known.
    maxLifePoint = lifePoint;
    // Its side is set before its start step and never changes: only that
    // side's look is shown (the shadow look for the enemy's base).
    Swap();
    if (auto* body = self.getComponent<engine::Collider2D>()) {
        const Const::TagKind side = Const::KindOfTag(self.tag());
        if (side == Const::TagKind::Ally || side == Const::TagKind::Enemy)
            body->setLayer(side == Const::TagKind::Ally ? PhysicsLayer::AllyBase : PhysicsLayer::EnemyBase);
    }
}

void UnatA::Attack() {
    if (animator) animator->setTrigger(Const::AniParamDoAttack);
}

void UnatA::Damage() {
    if (animator) animator->setTrigger(Const::AniParamDoDamage);
}

void UnatA::Down() {
    if (animator) animator->setBool(Const::AniParamIsDestroy, true);
    if (stageCtrl) stageCtrl->ToEpilogue();
}

// The log entry is written in every build, but the assert stops only builds without NDEBUG;
// elsewhere the call returns having done nothing.
void UnatA::Unsupported(const char* operation) const {
    engine().log().error("UnatA: {} is not supported on a base", operation);
    assert(false && "not supported on a base");
}

void UnatA::Entry(int) { Unsupported("Entry"); }
void UnatA::Wait() { Unsupported("Wait"); }
void UnatA::Forward() { Unsupported("Forward"); }

void UnatA::onTriggerEnter(engine::Collider2D& other) {
    if (!stageCtrl || stageCtrl->isEpilogue) return;
    engine::GameObject& o = other.gameObject();
    if (!Const::IsWeaponTag(o.tag())) return;
    engine::GameObject& self = gameObject();
    // The weapon's tag is turned into its owner's unit tag first, so a base tagged as ally accepts
    // only weapons of the enemy side.
    if (Const::ToUnitTag(o.tag()) != Const::TagOpponent(self.tag())) return;
    auto* weapon = o.getComponent<Weapon::Weapon_>();
    if (!weapon || !weapon->CanHurt(self)) return;

    if (!weapon->effectName.empty() && stageCtrl->objectPool) {
        engine::GameObject* hit = stageCtrl->objectPool->getNewObject(weapon->effectName);
        if (auto* body = self.getComponent<engine::Collider2D>()) {
            engine::Vec2 c = body->bounds().center;
            // The hit effect is centred on the collider but keeps its own z, and so its depth.
            hit->setWorldPosition({c.x, c.y, hit->worldPosition().z});
        }
    }
    Damage();
    if (audioSource)
        if (auto* se = o.getComponent<Weapon::WeaponSE>()) audioSource->playOneShot(se->audioClip);

    float d = weapon->weaponDamagePoint;
    // Life stops at 0: 30 life and a hit of 50 leave 0, not -20.
    lifePoint = lifePoint < d ? 0.0f : lifePoint - d;
    if (lifePointGauge)
        if (auto* gauge = lifePointGauge->getComponent<LifePoint>())
            gauge->Resize(maxLifePoint > 0.0f ? lifePoint / maxLifePoint * 100.0f : 0.0f);
    // A rounding remainder such as 0.0005 counts as fallen.
    bool falls = lifePoint < kFallLife;
    if (falls) Down();
    engine::TextLabel* label = self.compareTag(Const::TagAlly) ? stageCtrl->playerLPString : stageCtrl->enemyLPString;
    if (label) label->setText(StageCtrl::FloatText(lifePoint));
}

}  // namespace Com::Quenby::Ostral::Unit
