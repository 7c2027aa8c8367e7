#pragma once

#include <string>
#include <vector>

#include "game/unit/OstralObject.h"

namespace engine {
class Animator;
}

namespace Com::Quenby::Ostral::Unit {

// Common base of the bases and the fighting units: unit code, life,
// animator and the side-dependent look.
class Unat : public OstralObject {
public:
    std::string unitCode;
    // The parts of the look for the player's side and for the enemy's.
    std::vector<engine::SpriteRenderer*> allyMeshs;
    std::vector<engine::SpriteRenderer*> enemyMeshs;
    engine::Animator* animator = nullptr;
    // Name of the animator's layer-0 state as last read by the frame step.
    const std::string* animatorState = nullptr;
    float maxLifePoint = 0.0f;
    float lifePoint = 0.0f;

    float GetLifePoint() const { return lifePoint; }
    const std::string& GetUnitCode() const { return unitCode; }
    bool IsActive() const;
    // Whether the unit fights for its home place (full life and damage).
    bool EqualsPlaceNo() const;
    // Shows exactly the look of the side the tag names.
    void Swap();
};

}  // namespace Com::Quenby::Ostral::Unit
