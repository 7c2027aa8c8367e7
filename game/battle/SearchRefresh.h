#pragma once

#include <algorithm>
#include <vector>

#include "engine/SceneSystem.h"

namespace Com::Quenby::Ostral {

class StageCtrl;

// Runs after the frame's tweens (it is made after the scene's TweenSystem,
// in the same phase) and tells the battle's searches that tweened bases and
// units may stand elsewhere now. It also tells them of objects switched off
// or destroyed (a unit going back to the pool), which are targets no more.
class SearchRefresh final : public engine::SceneSystem {
public:
    static constexpr engine::Phase kPhase = engine::Phase::Tweens;

    explicit SearchRefresh(engine::Scene& scene) : scene_(scene) {}
    void step() override;
    void onObjectDeactivated(engine::GameObject& object) override;
    void onObjectDestroyed(engine::GameObject& object) override;

    void Add(StageCtrl* ctrl) {
        if (std::find(ctrls_.begin(), ctrls_.end(), ctrl) == ctrls_.end()) ctrls_.push_back(ctrl);
    }
    void Remove(StageCtrl* ctrl) { ctrls_.erase(std::remove(ctrls_.begin(), ctrls_.end(), ctrl), ctrls_.end()); }

private:
    engine::Scene& scene_;
    std::vector<StageCtrl*> ctrls_;
};

}  // namespace Com::Quenby::Ostral
