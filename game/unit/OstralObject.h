#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace Com::Quenby::Ostral {
class StageCtrl;
}

namespace Com::Quenby::Ostral::Unit {

// Root component of every battle object: knows the battle controller and
// tints all of the object's pictures at once. Our figures are built from
// sprite renderers, which stand in for skinned sprite meshes.
class OstralObject : public engine::Component {
public:
    // Every sprite renderer on the object and its active descendants,
    // gathered afresh each time the object is switched on.
    std::vector<engine::SpriteRenderer*> spriteRenderers;
    StageCtrl* stageCtrl = nullptr;

    void awake() override;
    void onEnable() override;

    void SetColor(engine::Color color);
    void SetStageCtrl(StageCtrl* ctrl) { stageCtrl = ctrl; }
    // Releases the object where it stands (for animation events).
    void Vanish();
};

}  // namespace Com::Quenby::Ostral::Unit
