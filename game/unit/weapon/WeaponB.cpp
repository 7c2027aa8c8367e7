#include "game/unit/weapon/WeaponB.h"

#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/unit/QuenbyMath.h"

namespace Com::Quenby::Ostral::Weapon {

using Common::QuenbyMath;

void WeaponB::Initialize() {
    Weapon_::Initialize();
    enemyObject = nullptr;
}

void WeaponB::Fire() {
    engine::GameObject& self = gameObject();
    self.setActive(true);
    SetColor(engine::Color::white());
    ClearEnd();
    moveSpeed = Config::GetWeaponMoveSpeed(unitCode);
    fromPosition = self.localPosition();
    enemyObject =
        stageCtrl ? stageCtrl->FindEnemy(fromPosition, Const::TagOpponent(Const::ToUnitTag(self.tag()))) : nullptr;
    if (!enemyObject) {
        // Nothing ahead to aim at (a battle always has the opponent's base):
        // the shot is not taken.
        OnCompleteMove();
        return;
    }
    offset = {};
    if (auto* circle = enemyObject->getComponent<engine::CircleCollider2D>())
        offset = {circle->offset().x, circle->offset().y, 0.0f};
    toPosition = enemyObject->localPosition() + offset;

    self.setLocalPosition(self.localPosition() + adjust);
    if (moveSpeed <= 0.0f) return;  // no speed figure: it never arrives
    float seconds = QuenbyMath::GetTime(QuenbyMath::targetDistance, moveSpeed);
    engine::Tween::moveBy(self, toPosition - self.localPosition(), seconds)
        .local()
        .ease(engine::Ease::Linear)
        .onComplete([this] { OnCompleteMove(); });
}

void WeaponB::OnCompleteMove() { gameObject().setActive(false); }

void WeaponB::update() {
    // Released after the physics step that ended it, so the opponent it
    // touched hears the contact too, whichever side the engine tells first.
    if (ended()) gameObject().setActive(false);
}

void WeaponB::onTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (ended()) return;
    if (Const::ToUnitTag(gameObject().tag()) != Const::TagOpponent(o.tag())) return;
    engine::Tween::stopAll(gameObject());
    EndAt(o);
}

}  // namespace Com::Quenby::Ostral::Weapon
