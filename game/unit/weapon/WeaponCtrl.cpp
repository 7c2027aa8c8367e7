#include "game/unit/weapon/WeaponCtrl.h"

#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/core/PhysicsLayer.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/UnatB.h"
#include "game/unit/weapon/WeaponB.h"
#include "game/unit/weapon/WeaponD.h"

namespace Com::Quenby::Ostral::Event {

void WeaponCtrl::awake() {
    answer("Fire", [this](const engine::EventArgs&) { Fire(); });
}

void WeaponCtrl::start() { stageCtrl = gameObject().getComponentInParent<StageCtrl>(); }

void WeaponCtrl::Fire() {
    // The first attack may come before this component's start step.
    if (!stageCtrl) stageCtrl = gameObject().getComponentInParent<StageCtrl>();
    if (!stageCtrl || !stageCtrl->objectPool) return;
    engine::GameObject& unit = gameObject();
    weapon = stageCtrl->objectPool->getNewObject(templateName);
    // The shot's parts, looked up once per pooled shot (a copy: the table
    // may grow while the shot is sent off).
    const Unit::ContactParts::Parts parts = stageCtrl->contactParts.Of(*weapon);
    const std::string& unitTag = unit.tag();
    weapon->setTag(std::string(Const::ToWeaponTag(unitTag)));
    // A shot keeps the side it was fired for: it need not pair with that side's bodies.
    if (parts.collider) {
        const Const::TagKind side = Const::KindOfTag(unitTag);
        parts.collider->setLayer(side == Const::TagKind::Ally    ? PhysicsLayer::AllyWeapon
                                 : side == Const::TagKind::Enemy ? PhysicsLayer::EnemyWeapon
                                                                 : PhysicsLayer::Weapon);
    }
    weapon->setLocalPosition(unit.localPosition());
    weapon->setLocalScale(Const::GetScale(unitTag));
    weapon->setParent(&stageCtrl->gameObject(), false);

    auto* fighter = ownFighter_.of(unit);
    if (parts.weapon && fighter) parts.weapon->SetWeaponDamagePoint(fighter->weaponDamagePoint);

    auto* source = fighter && fighter->audioSource ? fighter->audioSource : ownAudio_.of(unit);
    if (source && !audioClip.empty()) source->playOneShot(audioClip);

    if (parts.weaponB)
        parts.weaponB->Fire();
    else if (parts.weaponD)
        parts.weaponD->Fire();
}

}  // namespace Com::Quenby::Ostral::Event
