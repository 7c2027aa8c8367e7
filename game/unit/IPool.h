#pragma once

namespace Com::Quenby::Ostral::Interface {

// A pooled battle object: made ready again each time the pool hands it out.
class IPool {
public:
    virtual ~IPool() = default;
    virtual void Initialize() = 0;
};

}  // namespace Com::Quenby::Ostral::Interface
