#pragma once

#include <string>

#include "game/unit/IPool.h"
#include "game/unit/IUnit.h"
#include "game/unit/Unat.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace engine

namespace Com::Quenby::Ostral::Unit {

// A base: the player's base (tag "ally") or the enemy boss (tag "enemy").
// It takes every opponent weapon hit without rates or rounds, shows its life
// on its big gauge and label, and ends the battle when it falls.
class UnatA : public Unat, public Interface::IUnit, public Interface::IPool {
public:
    // A base falls when a hit leaves it below this life; the battle's
    // outcome reads the same threshold, so a fallen base is always down.
    static constexpr float kFallLife = 0.001f;
    // Whether the base on `base` is down: its life below kFallLife, or no
    // base there at all.
    static bool IsDown(const engine::GameObject* base);

    engine::GameObject* lifePointGauge = nullptr;
    engine::AudioSource* audioSource = nullptr;

    void start() override;
    void Initialize() override;

    // The summoning gesture of the player's base.
    void Attack() override;
    void Damage();
    void Down();
    // A base never enters, waits or walks: calling these is a programming error.
    void Entry(int retPoint) override;
    void Wait() override;
    void Forward() override;

    void onTriggerEnter(engine::Collider2D& other) override;

private:
    void Unsupported(const char* operation) const;
};

}  // namespace Com::Quenby::Ostral::Unit
