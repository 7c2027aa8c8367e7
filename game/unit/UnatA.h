#pragma once

#include "game/unit/IPool.h"
#include "game/unit/IUnit.h"
#include "game/unit/Unat.h"

namespace Com::Quenby::Ostral::Unit {

// A base: the player's base or the enemy boss. It stands where it is placed
// and carries the side's life; being hit and falling are handled with the
// battle's damage rules.
class UnatA : public Unat, public Interface::IUnit, public Interface::IPool {
public:
    void start() override { Initialize(); }

    // Life by side: the player's base has the fixed starting life, the boss
    // the stage's boss life.
    void Initialize() override;
    void Entry(int) override {}
    void Wait() override {}
    void Attack() override {}
    void Forward() override {}
};

}  // namespace Com::Quenby::Ostral::Unit
