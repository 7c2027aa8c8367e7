#pragma once

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "game/unit/weapon/OwnComponent.h"
#include "game/unit/weapon/Weapon_.h"

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace Com::Quenby::Ostral {
class StageCtrl;
}

namespace Com::Quenby::Ostral::Weapon {

// A thrown explosive: leaves at 45 degrees toward the opponent's side, falls
// under gravity with its collider off, and explodes where it drops below the
// height it was thrown from; its explosion hurts what it touches until its
// particles have played out.
class WeaponD : public Weapon_ {
public:
    engine::Vec3 adjust;          // template data; x mirrored for the enemy side
    engine::AudioClip audioClip;  // explosion sound, template data
    engine::Vec3 fromPosition;
    bool isExplosion = false;
    engine::AudioSource* audioSource = nullptr;
    engine::ParticleSystem* particle = nullptr;

    void Fire();
    void update() override;
    void StartExplosion();
    void EndExplosion();
    void CompleteExplode();
    void OnCompleteExplode() { CompleteExplode(); }

    void awake() override;

private:
    void ThrowTo();
    void SetColliderEnabled(bool on);
    // The first component of a type on the object itself, then on its
    // parents (children) outward, as getComponentInParent (InChildren) finds it.
    StageCtrl* ControllerAbove();
    engine::ParticleSystem* ParticlesBelow();

    OwnComponent<engine::AudioSource> ownAudio_;
    OwnComponent<engine::Rigidbody2D> ownBody_;
    OwnComponent<engine::Collider2D> ownCollider_;
    OwnComponent<StageCtrl> ownCtrl_;
    OwnComponent<engine::ParticleSystem> ownParticles_;
};

}  // namespace Com::Quenby::Ostral::Weapon
