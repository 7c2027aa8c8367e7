#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral::Effect {

// Lets an animation end its own object: the clip's event "eventDestory"
// destroys the object this component is on (at the end of the frame).
class ObjectDestroy final : public engine::Component {
public:
    void awake() override;
    void eventDestory();
};

}  // namespace Com::Quenby::Ostral::Effect
