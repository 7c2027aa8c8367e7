#pragma once

#include "engine/Component.h"

namespace Com::Quenby::Ostral {

class StageCtrl;

// Keeps the battle field's scroll range fitted to the view when the window
// is resized during a battle: the range is the near layer's width less the
// view's, so that the field's ends meet the screen's edges; a field
// scrolled past the new range is brought back to its end. Nothing changes
// while the view keeps the width it had when the battle was set up.
class ScrollRangeRefit final : public engine::Component {
public:
    StageCtrl* stageCtrl = nullptr;

    void start() override;
    void update() override;

private:
    float ViewWidth();
    float fittedWidth_ = 0.0f;
};

}  // namespace Com::Quenby::Ostral
