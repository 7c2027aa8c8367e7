/*
 * Throws an explosive, follows its fall and turns it into an explosion that ends by hiding the
 * object. Fire clears what an earlier throw left and sets the body moving; update then compares
 * the height with fromPosition until the drop, and afterwards waits for the particles to finish.
 * isExplosion tells these two phases apart.
 */
#include "game/unit/weapon/WeaponD.h"

#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"

namespace Com::Quenby::Ostral::Weapon {

void WeaponD::awake() {
    Weapon_::awake();
    answer("OnCompleteExplode", [this](const engine::EventArgs&) { OnCompleteExplode(); });
}

void WeaponD::Fire() {
    engine::GameObject& self = gameObject();
    audioSource = ownAudio_.of(self);
    if (audioSource) audioSource->setVolume(Config::GetSeVolume());
    if (auto* ctrl = ControllerAbove()) SetStageCtrl(ctrl);
    SetColor(engine::Color::white());
    particle = ParticlesBelow();
    if (particle) {
        particle->stop(true);
        particle->gameObject().setActive(false);
    }
    // Taken before ThrowTo adds adjust: thrown from y = 1 with adjust.y = 0.5, the flight starts
    // at 1.5 but explodes below 1.
    fromPosition = self.localPosition();
    SetColliderEnabled(false);
    isExplosion = false;
    ThrowTo();
}

StageCtrl* WeaponD::ControllerAbove() {
    const engine::GameObject& self = gameObject();
    if (auto* own = ownCtrl_.of(self)) return own;
    return self.parent() ? self.parent()->getComponentInParent<StageCtrl>() : nullptr;
}

engine::ParticleSystem* WeaponD::ParticlesBelow() {
    const engine::GameObject& self = gameObject();
    if (auto* own = ownParticles_.of(self)) return own;
    for (const engine::GameObject* child : self.children())
        if (auto* p = child->getComponentInChildren<engine::ParticleSystem>(true)) return p;
    return nullptr;
}

void WeaponD::ThrowTo() {
    engine::GameObject& self = gameObject();
    bool ally = self.compareTag(Const::TagAllyWeapon);
    float s = ally ? 1.0f : -1.0f;
    self.setLocalPosition(self.localPosition() + engine::Vec3{adjust.x * s, adjust.y, adjust.z});
    float v = Config::GetWeaponMoveSpeed(unitCode);
    float d = ally ? -1.0f : 1.0f;
    if (auto* body = ownBody_.of(self)) {
        body->setGravityScale(1.0f);
        // Equal parts along x and y make the 45 degrees: with v = 4 an ally's throw leaves at {-4,
        // 4} and an enemy's at {4, 4}.
        body->setVelocity({v * d, v});
    }
}

void WeaponD::update() {
    engine::GameObject& self = gameObject();
    if (isExplosion) {
        // With no particle system the explosion lasts just until the next update.
        if (!particle || !particle->isPlaying()) {
            EndExplosion();
            CompleteExplode();
            isExplosion = false;
        }
        return;
    }
    // The launch height is in the field's coordinates; comparing there keeps
    // a shaking field (its root moved by VibrateScreen) from setting it off.
    if (self.localPosition().y < fromPosition.y) {
        isExplosion = true;
        if (auto* body = ownBody_.of(self)) {
            // Without this the explosion would go on falling; ThrowTo turns gravity on again for
            // the next throw.
            body->setGravityScale(0.0f);
            body->setVelocity({0.0f, 0.0f});
        }
        StartExplosion();
    }
}

void WeaponD::StartExplosion() {
    if (stageCtrl) stageCtrl->VibrateScreen(0.5f);
    SetColliderEnabled(true);
    if (audioSource && !audioClip.empty()) audioSource->playOneShot(audioClip);
    if (particle) {
        particle->gameObject().setActive(true);
        particle->play();
    }
    // Hides the explosive while its particles play; Fire makes it white again.
    SetColor(engine::Color::clear());
}

void WeaponD::EndExplosion() { SetColliderEnabled(false); }

void WeaponD::CompleteExplode() {
    engine::GameObject& self = gameObject();
    self.setLocalPosition({Const::HiddenPosition.x, Const::HiddenPosition.y, 0.0f});
    self.setActive(false);
}

void WeaponD::SetColliderEnabled(bool on) {
    if (auto* c = ownCollider_.of(gameObject())) c->setEnabled(on);
}

}  // namespace Com::Quenby::Ostral::Weapon
