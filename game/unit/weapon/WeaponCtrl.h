#pragma once

#include <string>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {
class StageCtrl;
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
};

}  // namespace Com::Quenby::Ostral::Event
