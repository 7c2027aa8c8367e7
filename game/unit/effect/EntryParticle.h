#pragma once

#include "engine/Math.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"

namespace engine {
class GameObject;
}

namespace Com::Quenby::Ostral {

// The summon particles a fighting unit wears while it enters the field: a
// pooled object at the bottom of the unit's collider, as wide and as tall
// as the unit.
class EntryParticle : public Unit::OstralObject, public Interface::IPool {
public:
    engine::GameObject* parentUnit = nullptr;
    engine::Vec3 particleScale = engine::Vec3::one();
    engine::Vec3 particlePosition;  // offset from Const::EntryCirclePos

    void start() override;
    void Initialize() override;

    void SetParentUnit(engine::GameObject* unit);

private:
    void Apply();
};

}  // namespace Com::Quenby::Ostral
