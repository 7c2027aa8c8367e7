/*
 * Wins a battle at place 1 and checks that the unit released by the win is hired once and named in
 * the battle's report. The profile is read before the battle ends and handed to the report
 * afterwards. A second test sets the plain append to the hired list against the one that skips
 * codes already there.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "engine/HeadlessHttpClient.h"
#include "game/battle/BattleOutcome.h"
#include "game/combat/CombatFixture.h"
#include "game/unit/UnatA.h"

using Com::Quenby::Ostral::BattleOutcome;
using Com::Quenby::Ostral::Config;

namespace {

// Supplies the release list itself, so the expected unit does not hang on the game's own data.
class ReleaseTest : public testsupport::CombatTest {
protected:
    ReleaseTest() {
        engine_.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine_.log()));
        WriteJson("ReleaseList/01", {{"releaseList", {{{"keyNum", 1}, {"unitCode", "02002"}}}}});
    }
};

// A first win releases 02002 at place 1; it is on every roster from the
// start, and the player may have hired it already.
TEST_F(ReleaseTest, AFirstWinHiresTheReleasedUnitOnceAndTheReportNamesIt) {
    for (bool hiredBefore : {false, true}) {
        SCOPED_TRACE(hiredBefore ? "hired before" : "not hired");
        engine_.preferences().deleteAll();
        if (hiredBefore) Config::AddActiveUnitList("02002");
        auto& ctrl = Start();
        Frames(1);
        // Must be read before ToEpilogue, which changes the profile; the report needs the state
        // from before the win.
        const BattleOutcome::Profile before = BattleOutcome::Read();
        // A boss without life makes the epilogue count as a victory.
        ctrl.boss->getComponent<Com::Quenby::Ostral::Unit::UnatA>()->lifePoint = 0.0f;
        ctrl.ToEpilogue();
        ASSERT_EQ(Config::GetVictoryNumOfTimes(1), 1);
        const auto active = Config::GetActiveUnitList();
        EXPECT_EQ(std::count(active.begin(), active.end(), "02002"), 1);
        EXPECT_EQ(Config::GetActiveUnit(), "01002,02002");
        EXPECT_EQ(BattleOutcome::Report(ctrl, before)["profile"]["releasedUnit"], "02002");
    }
}

// The list begins as "01002". The plain call adds a second 01002, the other call leaves that code
// alone and then adds 01003, which was absent.
TEST_F(ReleaseTest, AddActiveUnitListStillAppendsWithoutATest) {
    Config::AddActiveUnitList("01002");
    EXPECT_EQ(Config::GetActiveUnit(), "01002,01002");
    Config::AddActiveUnitIfAbsent("01002");
    Config::AddActiveUnitIfAbsent("01003");
    EXPECT_EQ(Config::GetActiveUnit(), "01002,01002,01003");
}

}  // namespace
