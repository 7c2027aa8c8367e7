/*
 * Loads a stage's enemy scenario and plays it against the battle clock. SetStageNo fills senarios
 * and the matching limits_; each Next call then walks all entries, fires those whose start time
 * has passed and writes the result into the one shared eventEntity. Firing changes the entries, so
 * replaying a stage needs another SetStageNo.
 */
#include "game/battle/EnemyUnitGenerator.h"

#include <cfloat>
#include <cstdio>

#include "engine/Engine.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/RecordFile.h"
#include "game/unit/ObjectPool.h"

namespace Com::Quenby::Ostral {

void EnemyUnitGenerator::SetStageNo(std::int32_t num) {
    stageNo = num;
    char path[32];
    // Stage 7 gives "Data/00007".
    std::snprintf(path, sizeof path, "Data/%05d", static_cast<int>(num));
    senarios = Utility::RecordFile::Load<Entity::StageSenarioEntity>(engine_.resources(), path);
    // A unit's limit is fixed data: look it up once per entry, not per frame.
    limits_.clear();
    // Rush entries get a 0 that Next does not read; it keeps limits_ in step with senarios by
    // index.
    for (const auto& s : senarios)
        limits_.push_back(s.unitCode == Const::LabelRush ? 0 : Config::GetLimitNumSummons(s.unitCode));
    templateName_.reserve(16);
}

std::int32_t EnemyUnitGenerator::Limit(std::size_t i) {
    // Entries added after loading (tests) have no cached limit yet.
    while (limits_.size() < senarios.size())
        limits_.push_back(Config::GetLimitNumSummons(senarios[limits_.size()].unitCode));
    return limits_[i];
}

Entity::EventEntity* EnemyUnitGenerator::Next(float elapsedTime, StageCtrl* stageCtrl) {
    if (stageNo == 0) return nullptr;
    // The result object is reused, so the last call's answer must be cleared first.
    eventEntity.OnRush = false;
    eventEntity.SortieUnitCode.reset();
    for (std::size_t i = 0; i < senarios.size(); ++i) {
        auto& s = senarios[i];
        if (!(s.startTime < elapsedTime)) continue;
        if (s.unitCode == Const::LabelRush) {
            eventEntity.OnRush = true;
        } else {
            templateName_.assign("unat");
            templateName_.append(s.unitCode);
            templateName_.append(Const::Vari00);
            std::int32_t onField = stageCtrl && stageCtrl->objectPool
                                       ? stageCtrl->objectPool->CountUnit(templateName_, Const::TagEnemy)
                                       : 0;
            // One call sends at most one unit: if several entries pass their limit check, the last
            // one wins.
            if (onField < Limit(i)) eventEntity.SortieUnitCode = s.unitCode;
        }
        // The firing is spent whether or not anything was sent.
        if (s.repeatCount < 0) {
            s.startTime += s.intervalTime;
        } else if (s.repeatCount > 0) {
            s.repeatCount -= 1;
            // With startTime 5, intervalTime 10 and repeatCount 2, the entry fires after 5 and
            // after 15; then FLT_MAX puts it out of reach.
            if (s.repeatCount == 0)
                s.startTime = FLT_MAX;
            else
                s.startTime += s.intervalTime;
        }
    }
    return &eventEntity;
}

}  // namespace Com::Quenby::Ostral
