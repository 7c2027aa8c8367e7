#include "game/unit/UnatA.h"

#include "engine/GameObject.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"

namespace Com::Quenby::Ostral::Unit {

void UnatA::Initialize() {
    if (gameObject().compareTag(Const::TagAlly))
        maxLifePoint = Const::InitPlayerLifePoint;
    else if (stageCtrl && stageCtrl->stageEntity)
        maxLifePoint = stageCtrl->stageEntity->enemyBossLifePoint;
    lifePoint = maxLifePoint;
}

}  // namespace Com::Quenby::Ostral::Unit
