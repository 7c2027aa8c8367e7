#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/EventEntity.h"
#include "game/core/StageSenarioEntity.h"

namespace engine {
class Engine;
}

namespace Com::Quenby::Ostral {

class StageCtrl;

// The enemy wave player: holds the scenario of the battle being played and
// tells the battle controller, every frame, whether to send an enemy unit
// and whether to start an enemy rush. The scenario is consumed as it fires.
class EnemyUnitGenerator {
public:
    explicit EnemyUnitGenerator(engine::Engine& engine) : engine_(engine) {}

    // Loads the scenario "Data/" + num as five digits; throws when the
    // resource is missing or cannot be read.
    void SetStageNo(std::int32_t num);
    // Null before SetStageNo; otherwise the reused result of this frame.
    Entity::EventEntity* Next(float elapsedTime, StageCtrl* stageCtrl);

    std::vector<Entity::StageSenarioEntity> senarios;
    std::int32_t stageNo = 0;
    Entity::EventEntity eventEntity;

private:
    std::int32_t Limit(std::size_t i);

    engine::Engine& engine_;
    std::vector<std::int32_t> limits_;  // per entry: Config::GetLimitNumSummons
    std::string templateName_;
};

}  // namespace Com::Quenby::Ostral
