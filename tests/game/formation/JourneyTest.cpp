#include <string>
#include <vector>

#include "game/battle/BattleUnit.h"
#include "game/core/Config.h"
#include "game/formation/FormationFixture.h"

using Com::Quenby::Ostral::BattleUnit;
using Com::Quenby::Ostral::Config;

namespace {

using testsupport::FormationTest;

// The score of a win hires a released unit, which goes into the formation,
// is reinforced, and stands on the battle's summon buttons with its count.
TEST_F(FormationTest, AHiredAndReinforcedUnitReachesTheBattleWithItsSummonCount) {
    Store({"01002", "01003", "01004"}, {"01002"}, "01002");
    Config::SetAccumulateScore(4000);  // hiring 01004 costs 2000, its first reinforcement 2000
    Play(
        "0.2 press SelectableUnit3\n0.5 press BtnEmployment\n1.0 drag SelectableUnit3 AvailableUnit5\n"
        "2.0 press BtnReinforcement\n3.0 press BtnSave\n",
        4.0);
    EXPECT_FALSE(ScriptFailed());
    EXPECT_EQ(SceneName(), "Topmenu");
    EXPECT_EQ(Config::GetAccumulateScore(), 0);
    EXPECT_EQ(Config::GetAvailableUnit(), "01002,01004,99001,99001,99001");
    Load("BattleStage");
    Frames(2);
    std::vector<std::string> codes;
    for (auto* o : engine_.scene()->objects())
        if (auto* b = o->getComponent<BattleUnit>()) {
            codes.push_back(b->GetUnitCode());
            if (b->GetUnitCode() == "01004") {
                EXPECT_EQ(b->maxNumOfSummons, 6);
            }
        }
    EXPECT_EQ(Join(codes), "01002,01004,99001,99001,99001");
}

}  // namespace
