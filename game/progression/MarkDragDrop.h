#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral {

class SelectableUnit;

// The hint above a selected icon that can be dragged into the formation.
class MarkDragDrop : public engine::Component {
public:
    // Hides the mark, then shows it above `unit` when it is hired and not in
    // the formation.
    void DoActive(SelectableUnit& unit);
};

}  // namespace Com::Quenby::Ostral
