#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/unit/IPool.h"
#include "game/unit/OstralObject.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Com::Quenby::Ostral {

// The summon circle a fighting unit wears while it enters the field: a
// pooled object sized to the unit's circle collider, whose own animator
// plays the circle's animation from the start each time it is handed out.
class EntryCircle : public Unit::OstralObject, public Interface::IPool {
public:
    // ---- set in the template ---------------------------------------------------------
    engine::GameObject* circle = nullptr;   // the child showing the circle sprite
    std::vector<std::string> spriteCircle;  // sprite names to choose from

    // ---- state -----------------------------------------------------------------------
    engine::GameObject* parentUnit = nullptr;
    engine::Vec3 circleScale = engine::Vec3::one();
    engine::Vec3 circlePosition;  // offset from Const::EntryCirclePos
    engine::Animator* animator = nullptr;

    void awake() override;
    void start() override;
    void Initialize() override;

    void SetParentUnit(engine::GameObject* unit);
    // Shows spriteCircle[idx] on the circle; an index outside the list changes nothing.
    void SetCircleType(int idx);

private:
    void Apply();
};

}  // namespace Com::Quenby::Ostral
