#pragma once

namespace Com::Quenby::Ostral::Interface {

// An object that can change to the other side's look.
class IPersonal {
public:
    virtual ~IPersonal() = default;
    virtual void Swap() = 0;
};

}  // namespace Com::Quenby::Ostral::Interface
