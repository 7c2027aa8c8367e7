#pragma once

#include "engine/Routine.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"

// A hit's particles at the point of the hit: each time the object is
// switched on it plays its particle system and releases itself, where it
// stands, once the particles are gone.
class HitEffect : public Com::Quenby::Ostral::Unit::OstralObject, public Com::Quenby::Ostral::Interface::IPool {
public:
    void onEnable() override;
    // Enabling restarts the effect; nothing else to make ready.
    void Initialize() override {}

private:
    engine::Routine ReleaseWhenPlayedOut();
};
