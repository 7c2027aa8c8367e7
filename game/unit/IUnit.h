#pragma once

namespace Com::Quenby::Ostral::Interface {

// What the battle controller and the summon button ask of any unit.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual void Entry(int retPoint) = 0;
    virtual void Wait() = 0;
    virtual void Attack() = 0;
    virtual void Forward() = 0;
};

}  // namespace Com::Quenby::Ostral::Interface
