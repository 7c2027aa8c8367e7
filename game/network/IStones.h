#pragma once

namespace Com::Quenby::Ostral::Interface {

// The stone counter of a menu, on the scene object named "Stones": gifts
// call Draw() after adding stones so the count shows at once.
class IStones {
public:
    virtual ~IStones() = default;
    // Writes the profile's current stone count into the counter's label.
    virtual void Draw() = 0;
};

}  // namespace Com::Quenby::Ostral::Interface
