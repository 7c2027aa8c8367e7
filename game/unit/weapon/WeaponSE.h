#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace Com::Quenby::Ostral::Weapon {

// The sound a unit or base plays when this weapon hits it.
class WeaponSE : public engine::Component {
public:
    engine::AudioClip audioClip;
};

}  // namespace Com::Quenby::Ostral::Weapon
