#pragma once

#include "engine/AudioClip.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral::Unit {

// The converter: a fighting unit that turns the first opponent unit it
// touches to its own side and is spent by it. Opponent weapons hurt it
// without rates or types, and it has no damage clip.
class UnatD : public UnatB {
public:
    engine::AudioClip conversionSE;  // template data

    void onTriggerEnter(engine::Collider2D& other) override;
    void Damage();
};

}  // namespace Com::Quenby::Ostral::Unit
