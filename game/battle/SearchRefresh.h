#pragma once

#include <algorithm>
#include <vector>

#include "engine/SceneSystem.h"

namespace Com::Quenby::Ostral {

class StageCtrl;

// Runs after the frame's tweens (it is made after the scene's TweenSystem,
// in the same phase) and tells the battle's searches that tweened bases and
// units may stand elsewhere now.
class SearchRefresh final : public engine::SceneSystem {
public:
    static constexpr engine::Phase kPhase = engine::Phase::Tweens;

    explicit SearchRefresh(engine::Scene&) {}
    void step() override;

    void Add(StageCtrl* ctrl) {
        if (std::find(ctrls_.begin(), ctrls_.end(), ctrl) == ctrls_.end()) ctrls_.push_back(ctrl);
    }
    void Remove(StageCtrl* ctrl) { ctrls_.erase(std::remove(ctrls_.begin(), ctrls_.end(), ctrl), ctrls_.end()); }

private:
    std::vector<StageCtrl*> ctrls_;
};

}  // namespace Com::Quenby::Ostral
