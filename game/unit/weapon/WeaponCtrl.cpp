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
    const std::string& unitTag = unit.tag();
    weapon->setTag(std::string(Const::ToWeaponTag(unitTag)));
    // A shot keeps the side it was fired for: it need not pair with that side's bodies.
    if (auto* c = weapon->getComponent<engine::Collider2D>()) {
        const Const::TagKind side = Const::KindOfTag(unitTag);
        c->setLayer(side == Const::TagKind::Ally    ? PhysicsLayer::AllyWeapon
                    : side == Const::TagKind::Enemy ? PhysicsLayer::EnemyWeapon
                                                    : PhysicsLayer::Weapon);
    }
    weapon->setLocalPosition(unit.localPosition());
    weapon->setLocalScale(Const::GetScale(unitTag));
    weapon->setParent(&stageCtrl->gameObject(), false);

    auto* fighter = unit.getComponent<Unit::UnatB>();
    auto* shot = weapon->getComponent<Weapon::Weapon_>();
    if (shot && fighter) shot->SetWeaponDamagePoint(fighter->weaponDamagePoint);

    auto* source = fighter && fighter->audioSource ? fighter->audioSource : unit.getComponent<engine::AudioSource>();
    if (source && !audioClip.empty()) source->playOneShot(audioClip);

    if (auto* b = weapon->getComponent<Weapon::WeaponB>())
        b->Fire();
    else if (auto* d = weapon->getComponent<Weapon::WeaponD>())
        d->Fire();
}

}  // namespace Com::Quenby::Ostral::Event
