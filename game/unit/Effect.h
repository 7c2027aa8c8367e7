#pragma once

#include <algorithm>

#include "game/core/Const.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"

namespace engine {
class Time;
}

namespace Com::Quenby::Ostral::Unit {

class UnatB;

// One active status effect on a fighting unit: a pooled object attached to
// the unit, applied every frame until its time is up. Also the destruction
// effect ("EffectA0"): type Null, no time limit, doing nothing each frame.
class Effect : public OstralObject, public Interface::IPool {
public:
    float beginTime = 0.0f;
    float effectValue = 0.0f;
    float effectTime = 0.0f;  // seconds from beginTime; 0 or less: no limit
    EffectType effectType = EffectType::Null;
    UnatB* parentObject = nullptr;

    void awake() override;
    void start() override;
    void Initialize() override;
    void update() override;

    void SetParent(UnatB* parent, EffectType type, float value, float time);
    void SetParent(UnatB* parent) { SetParent(parent, EffectType::Null, 1.0f, 0.0f); }
    // Renews an effect of the same type: the larger value, the new time, the
    // clock restarted. False for another type.
    bool SetExtension(EffectType type, float value, float time) {
        if (type != effectType) return false;
        effectValue = std::max(effectValue, value);
        effectTime = time;
        beginTime = Now();
        return true;
    }
    // SetExtension for an effect of this type already at least as strong as
    // `value`: only its time and clock change. `now` is Now().
    void Renew(float time, float now) {
        effectTime = time;
        beginTime = now;
    }
    // Undoes the effect's factor on its unit.
    void CleanUp();
    EffectType GetEffectType() const { return effectType; }

private:
    float Now() const;

    float poisonRate_ = 1.0f;              // the unit's poison rate, read when attached
    const engine::Time* clock_ = nullptr;  // the engine's, from awake on
};

}  // namespace Com::Quenby::Ostral::Unit
