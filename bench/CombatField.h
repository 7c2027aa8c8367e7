#pragma once

#include <string>
#include <vector>

#include "BenchBattle.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/unit/ObjectPool.h"
#include "game/unit/Unat.h"
#include "game/unit/UnatB.h"

namespace benchsupport {

// Each side's roster of the combat benchmark: melee, tank, archer, thrower,
// a support area for its own side and one against the other.
inline const std::vector<std::string> kRoster = {"01002", "01003", "01004", "01005", "01006", "01007"};
// The three places' starting melee units only.
inline const std::vector<std::string> kMelee = {"01002", "02002", "03002"};

// A field of every weapon kind kept full on both sides (the busy battle).
class CombatField : public BenchBattle {
public:
    explicit CombatField(bool silent, const std::vector<std::string>& roster = kRoster, bool window = false)
        : BenchBattle({.seed = 17, .scenario = {}, .bossLife = 1e9f, .silent = silent, .window = window}),
          roster_(roster) {
        // The player's base never falls here: the battle runs on.
        ctrl().player->getComponent<Com::Quenby::Ostral::Unit::Unat>()->lifePoint = 1e9f;
    }
    // Tops both sides up to `perKind` of every roster unit, all rushing:
    // units die, are released and come back from the pool.
    void topUp(int perKind) {
        for (const char* tag : {Com::Quenby::Ostral::Const::TagAlly, Com::Quenby::Ostral::Const::TagEnemy}) {
            for (const std::string& code : roster_) {
                name_.assign("unat").append(code).append("00");
                while (ctrl().objectPool->CountUnit(name_, tag) < perKind) {
                    if (*tag == 'a')
                        ctrl().AddAllyUnit(code);
                    else
                        ctrl().AddEnemyUnit(code);
                }
            }
            ctrl().Rush(tag);
        }
    }
    void frames(int n, int perKind) {
        for (int i = 0; i < n; ++i) {
            if (engine().time().frameCount() % 15 == 0) topUp(perKind);
            engine().runFrame();
        }
    }
    int units() {
        int n = 0;
        for (auto* o : engine().scene()->objects())
            if (o->activeSelf() && o->getComponent<Com::Quenby::Ostral::Unit::UnatB>()) ++n;
        return n;
    }
    std::size_t pooled() { return ctrl().objectPool->poolObjectList().size(); }

private:
    const std::vector<std::string>& roster_;
    std::string name_;
};

}  // namespace benchsupport
