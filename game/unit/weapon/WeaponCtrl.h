#pragma once

#include <string>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "game/unit/weapon/OwnComponent.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Com::Quenby::Ostral {
class StageCtrl;
}
namespace Com::Quenby::Ostral::Unit {
class UnatB;
}

namespace Com::Quenby::Ostral::Event {

// The launcher of a ranged unit: its attack clip calls Fire(), which takes a
// projectile or explosive from the pool and sends it off in the field's
// coordinates.
class WeaponCtrl : public engine::Component {
public:
    std::string templateName;     // template data
    engine::AudioClip audioClip;  // firing sound, template data
    StageCtrl* stageCtrl = nullptr;
    engine::GameObject* weapon = nullptr;

    void awake() override;
    void start() override;
    void Fire();

private:
    // The unit's own fighter and sound source, asked at every shot.
    Weapon::OwnComponent<Unit::UnatB> ownFighter_;
    Weapon::OwnComponent<engine::AudioSource> ownAudio_;
};

}  // namespace Com::Quenby::Ostral::Event
