/*
 * Checks how Config keeps the player's progress and settings. The tests call its static functions
 * and then look into the bound Preferences for the key, kind and value that were left there. The
 * fixture gives each test a new engine with an empty in-memory profile and a settable clock, so no
 * test sees another's values. Three things recur: getters that store their default, repair of
 * values that make no sense, and the moment when writes reach the disk, for which two tests swap
 * in a profile kept in a file.
 */
#include "game/core/Config.h"

#include <chrono>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "game/core/ConfigFixture.h"
#include "game/core/Const.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Kind = engine::Preferences::Kind;
using namespace std::chrono;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ConfigStoreTest : public testsupport::ConfigTest {};

// The -1 passed to getInt is what a missing key would give, so reading 1 proves that the getter
// stored its default. Each place has its own roster, and the one for place 2 begins with a unit of
// that place.
TEST_F(ConfigStoreTest, FreshProfileFillsInOnFirstRead) {
    EXPECT_EQ(Config::GetPlaceNo(), 1);
    EXPECT_EQ(prefs().getInt("selectedplaceno", -1), 1);
    EXPECT_EQ(Config::GetAvailableUnitList(), (std::vector<std::string>{"01002"}));
    EXPECT_EQ(Config::GetSelectableUnit(2), "02002,01002,03002");
    EXPECT_EQ(prefs().getString("selectableunits02"), "02002,01002,03002");
}

// The kind matters as much as the value, because a value stored with another kind is later
// reported and replaced.
TEST_F(ConfigStoreTest, GettersWriteTheirDefaultWithItsKind) {
    struct Case {
        const char* key;
        Kind kind;
        // Returning double lets getters of bool, int and float share one table; 0.5 is exact in
        // both float and double.
        std::function<double()> read;
        double expected;
    };
    // Keys end in zero-padded numbers: place 2 and stage 7 give "02" and "0007", and place "01"
    // with unit "01002" gives "0101002".
    const Case cases[] = {
        {"termsofserviceagree", Kind::Int, [] { return Config::GetTermsOfServiceAgree(); }, 0},
        {"tutorialflg", Kind::Int, [] { return Config::GetTutorialFlg(); }, 0},
        {"langmode", Kind::Int, [] { return Config::GetLanguage(); }, 0},
        {"sevolume", Kind::Float, [] { return Config::GetSeVolume(); }, 0.5},
        {"bgmvolume", Kind::Float, [] { return Config::GetBgmVolume(); }, 0.5},
        {"enemyplaceno", Kind::Int, [] { return Config::GetEnemyPlaceNo(); }, 0},
        {"accscore", Kind::Int, [] { return Config::GetAccumulateScore(); }, 0},
        {"numofsummonstone", Kind::Int, [] { return Config::GetNumOfSummonStone(); }, 6},
        {"maxplaystageno03", Kind::Int, [] { return Config::GetMaxPlayStageNo(3); }, 1},
        {"lastplaystageno02", Kind::Int, [] { return Config::GetLastPlayStageNo(2); }, 1},
        {"victorynumoftimes01", Kind::Int, [] { return Config::GetVictoryNumOfTimes(1); }, 0},
        {"victoryperstagenumoftimes020007", Kind::Int, [] { return Config::GetVictoryPerStageNumOfTimes(2, 7); }, 0},
        {"increasecount0101002", Kind::Int, [] { return Config::GetIncreaseCount("01", "01002"); }, 0},
    };
    for (const auto& c : cases) {
        // The key must be absent just before its own read, which shows that no earlier getter in
        // the table created it.
        EXPECT_FALSE(prefs().hasKey(c.key)) << c.key;
        EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.key;
        EXPECT_EQ(prefs().kindOf(c.key), c.kind) << c.key;
    }
    // Text getters do not fit the table's numeric result, so they are checked by hand.
    EXPECT_EQ(Config::GetDateTimeNotice(), "");
    EXPECT_EQ(prefs().kindOf("datetimenotice"), Kind::String);
    EXPECT_EQ(Config::GetLastDateNotice(), "");
    EXPECT_EQ(prefs().kindOf("lastdatenotice"), Kind::String);
}

// Unlike the getters above, these two must leave an empty profile empty.
TEST_F(ConfigStoreTest, ReadsWithoutDefaultWriteNothing) {
    EXPECT_EQ(Config::GetTreminalId(), "");
    EXPECT_FALSE(Config::IsNewStage());
    EXPECT_EQ(prefs().size(), 0u);
}

// The stored 259 reads as 259 - 256 = 3, which then appears as "03" and inside the unit name. Any
// value but zero counts as agreement, here 2, while the setter writes plain 0 for false.
TEST_F(ConfigStoreTest, StoredValuesWin) {
    prefs().setInt("selectedplaceno", 3 + 256);  // taken modulo 256
    prefs().setInt("termsofserviceagree", 2);
    EXPECT_EQ(Config::GetPlaceNo(), 3);
    EXPECT_EQ(Config::GetPlaceNoToString(), "03");
    EXPECT_EQ(Config::GetPlayerUint(), "unat0300100");
    EXPECT_TRUE(Config::GetTermsOfServiceAgree());
    Config::SetTermsOfServiceAgree(false);
    EXPECT_EQ(prefs().getInt("termsofserviceagree", -1), 0);
    Config::SetEnemyPlaceNo(2);
    EXPECT_EQ(Config::GetEnemyPlaceNoToString(), "02");
}

// Reading the flag also clears it, so a caller that needs the answer twice must keep it.
TEST_F(ConfigStoreTest, NewStageFlagIsConsumedByTheFirstReader) {
    Config::OnToNewStageFlg();
    EXPECT_EQ(prefs().getString("tonewstageflg"), "1");
    EXPECT_TRUE(Config::IsNewStage());
    EXPECT_FALSE(Config::IsNewStage());
    EXPECT_EQ(prefs().kindOf("tonewstageflg"), Kind::String);
    // The fallback "x" would come back for a missing key; the empty text shows that the key stays
    // and only its value is cleared.
    EXPECT_EQ(prefs().getString("tonewstageflg", "x"), "");
}

// The lists start from their defaults, so place 2 goes from "02002,01002,03002" to a fully sorted
// list once a unit is added.
TEST_F(ConfigStoreTest, AddSelectableUnitReachesEveryPlaceSorted) {
    Config::AddSelectableUnit("02005");
    for (const char* key : {"selectableunits01", "selectableunits02", "selectableunits03"})
        EXPECT_EQ(prefs().getString(key), "01002,02002,02005,03002") << key;
}

// Whether the code is already listed is decided for each place by itself: place 1 keeps its text
// and order, place 2 still gains the unit.
TEST_F(ConfigStoreTest, AddSelectableUnitLeavesAPlaceThatListsTheCode) {
    prefs().setString("selectableunits01", "03002,02005");  // deliberately unsorted
    Config::AddSelectableUnit("02005");
    EXPECT_EQ(prefs().getString("selectableunits01"), "03002,02005");
    EXPECT_EQ(prefs().getString("selectableunits02"), "01002,02002,02005,03002");
}

// The place is chosen first because these functions work on the current one. Place 2 starts with
// "02002" hired, and the added unit is sorted in before it.
TEST_F(ConfigStoreTest, HiredListAndFormationOfTheCurrentPlace) {
    Config::SetPlaceNo(2);
    Config::AddActiveUnitList("01002");
    EXPECT_EQ(prefs().getString("activeunits02"), "01002,02002");
    EXPECT_EQ(Config::GetActiveUnitList(), (std::vector<std::string>{"01002", "02002"}));
    // Empty parts at the start, in the middle and at the end are dropped when the list is read.
    Config::SetAvailableUnit(",02002,,99001,");
    EXPECT_EQ(Config::GetAvailableUnitList(), (std::vector<std::string>{"02002", "99001"}));
    EXPECT_FALSE(prefs().hasKey("activeunits01"));
}

TEST_F(ConfigStoreTest, CountersAndSums) {
    Config::AddVictoryPerStageNumOfTimes(1, 12);
    // Place 1 and stage 12 form the key's ending "01" plus "0012". The missing counter is taken as
    // 0, so the first add stores 1.
    EXPECT_EQ(prefs().getInt("victoryperstagenumoftimes010012", -1), 1);
    Config::AddVictoryPerStageNumOfTimes(1, 12);
    EXPECT_EQ(Config::GetVictoryPerStageNumOfTimes(1, 12), 2);
    Config::AddBattleNumOfTimes();
    Config::AddDefeatNumOfTimes();
    Config::AddVictoryNumOfTimes(3);
    EXPECT_EQ(prefs().getInt("battlenumoftimes"), 1);
    EXPECT_EQ(prefs().getInt("defeatnumoftimes"), 1);
    EXPECT_EQ(prefs().getInt("victorynumoftimes03"), 1);
    // The highest stage starts at 1 rather than 0, so the first raise gives 2.
    Config::AddMaxPlayStageNo(1);
    EXPECT_EQ(prefs().getInt("maxplaystageno01"), 2);
    // The stage comes first and the place second, the reverse of the per-stage counters above.
    Config::SetLastPlayStageNo(9, 2);
    EXPECT_EQ(prefs().getInt("lastplaystageno02"), 9);

    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
    Config::AddNumOfSummonStone(10);
    EXPECT_EQ(prefs().getInt("numofsummonstone"), 16);
    Config::AddAccumulateScore(-30);
    EXPECT_EQ(Config::GetAccumulateScore(), -30);
    // A sum past the 32-bit range stops at its end instead of wrapping.
    Config::SetAccumulateScore(std::numeric_limits<std::int32_t>::max() - 1);
    Config::AddAccumulateScore(5);
    EXPECT_EQ(Config::GetAccumulateScore(), std::numeric_limits<std::int32_t>::max());
}

// A value of the wrong kind is not converted: the float 12.5 does not become 12 but gives way to
// the default 0, stored as an int.
TEST_F(ConfigStoreTest, AValueOfAnotherKindIsReportedAndReplaced) {
    prefs().setFloat("accscore", 12.5f);
    prefs().setInt("strnotice", 1);
    prefs().setString("sevolume", "loud");
    EXPECT_EQ(Config::GetAccumulateScore(), 0);
    EXPECT_EQ(prefs().kindOf("accscore"), Kind::Int);
    EXPECT_FLOAT_EQ(Config::GetSeVolume(), 0.5f);
    EXPECT_EQ(prefs().kindOf("sevolume"), Kind::Float);
    EXPECT_TRUE(engine_.log().contains("profile key 'accscore' holds a float"));
    Config::AddBattleNumOfTimes();  // increments what it can read: starts again at 1
    // The text "7" is not parsed as a number, so counting starts from 0 and gives 1, not 8.
    prefs().setString("battlenumoftimes", "7");
    Config::AddBattleNumOfTimes();
    EXPECT_EQ(prefs().getInt("battlenumoftimes"), 1);
}

// The texts pass through unchanged, whatever their language or date format.
TEST_F(ConfigStoreTest, NoticesAreStoredAsGiven) {
    Config::SetNotice("本日のお知らせ");
    Config::SetDateTimeNotice("2026-12-23 10:00:00");
    Config::SetLastDateNotice("20261223");
    EXPECT_EQ(prefs().getString("strnotice"), "本日のお知らせ");
    EXPECT_EQ(Config::GetDateTimeNotice(), "2026-12-23 10:00:00");
    EXPECT_EQ(Config::GetLastDateNotice(), "20261223");
}

TEST_F(ConfigStoreTest, RefillTimeIsStoredAsLocalBinaryOfUtcTicks) {
    clock_->setUtcOffset(hours(9));
    // 15:00 local at +09:00 is 06:00 UTC; the expected text comes from
    // counting the ticks of 2026-12-23 06:00:00 since 0001-01-01 elsewhere.
    Config::DateTime local = local_days(year(2026) / 12 / 23) + hours(15);
    Config::SetStartDateAndTime(local);
    // 06:00 UTC on that day is 639336024000000000 ticks of 100 nanoseconds. Setting the top bit
    // marks the value as local time, and read as a signed number that is the ticks minus 2^63,
    // which gives the negative text here.
    EXPECT_EQ(prefs().getString("startdateandtime"), "-8584036012854775808");
    EXPECT_EQ(Config::GetStartDateAndTime(), local);
}

// 03:00 UTC on 2 January at -05:00 is 22:00 on 1 January. The clock stands still during the test,
// so "now" can be compared exactly.
TEST_F(ConfigStoreTest, RefillTimeMissingOrUnreadableBecomesNow) {
    clock_->set(sys_days(year(2026) / 1 / 2) + hours(3));
    clock_->setUtcOffset(hours(-5));
    Config::DateTime expected = local_days(year(2026) / 1 / 1) + hours(22);
    EXPECT_EQ(Config::GetStartDateAndTime(), expected);
    EXPECT_TRUE(prefs().hasKey("startdateandtime"));
    // Starts with digits but does not parse as a whole, so it must be refused rather than read as
    // 12.
    prefs().setString("startdateandtime", "12x");
    EXPECT_EQ(Config::GetStartDateAndTime(), expected);
    EXPECT_TRUE(engine_.log().contains("not a date-time"));
    // By now the stored text was replaced, so this read goes through the repaired value.
    EXPECT_EQ(Config::GetStartDateAndTime(), expected);
}

// The id is "XX" followed by 16 characters of the id alphabet, 18 in all. A second call must keep
// the existing id.
TEST_F(ConfigStoreTest, TerminalIdIsMadeOnce) {
    Config::GenTerminalId();
    std::string id = Config::GetTreminalId();
    ASSERT_EQ(id.size(), 18u);
    EXPECT_EQ(id.substr(0, 2), "XX");
    EXPECT_EQ(id.find_first_not_of(Const::IdChars, 2), std::string::npos) << id;
    Config::GenTerminalId();
    EXPECT_EQ(Config::GetTreminalId(), id);
}

TEST_F(ConfigStoreTest, WritesAreDurableWhenTheCallReturns) {
    auto file = assets_ / "profile.db";
    // Config was bound before this swap, so it has to reach the preferences through the engine
    // instead of holding on to the old ones.
    engine_.setPreferences(std::make_unique<engine::Preferences>(file));
    Config::SetLanguage(Const::LangENG);
    Config::AddSelectableUnit("01003");
    // A second object on the same file sees only what has been written out, while the first one is
    // still open.
    engine::Preferences reopened(file);
    EXPECT_EQ(reopened.getInt("langmode", -1), 1);
    EXPECT_EQ(reopened.getString("selectableunits03"), "01002,01003,02002,03002");
}

// The remainder decides: 256 gives 0, while -1 and the largest int give 255, all outside 1 to 3.
// The message names the value as stored, not its remainder.
TEST_F(ConfigStoreTest, AStoredPlaceOutsideOneToThreeFallsBackToPlaceOne) {
    for (std::int32_t stored : {0, 4, 256, -1, INT32_MAX}) {
        // Cleared on each round so that a message from an earlier value cannot satisfy the check
        // below.
        engine_.log().clearCaptured();
        prefs().setInt("selectedplaceno", stored);
        EXPECT_EQ(Config::GetPlaceNo(), 1) << stored;
        EXPECT_EQ(Config::GetPlayerUint(), "unat0100100") << stored;
        EXPECT_EQ(prefs().getInt("selectedplaceno"), 1) << stored;  // mended once, not logged on every read
        EXPECT_TRUE(engine_.log().contains("holds " + std::to_string(stored) + ", not a place 1 to 3")) << stored;
    }
    prefs().setInt("selectedplaceno", 3);
    EXPECT_EQ(Config::GetPlaceNo(), 3);
}

TEST_F(ConfigStoreTest, ABatchSavesTheBattlesEndTogether) {
    auto file = assets_ / "profile.db";
    engine_.setPreferences(std::make_unique<engine::Preferences>(file));
    {
        // The batch holds back the writes until it is destroyed at the closing brace. It needs a
        // name, since an unnamed one would end on this line.
        const Config::Batch batch;
        Config::AddBattleNumOfTimes();
        Config::AddAccumulateScore(120);
        // Opened afresh from the file, the profile must not show the first counter while the batch
        // is still open.
        EXPECT_FALSE(engine::Preferences(file).hasKey("battlenumoftimes"));
    }
    engine::Preferences saved(file);
    EXPECT_EQ(saved.getInt("battlenumoftimes"), 1);
    EXPECT_EQ(saved.getInt("accscore"), 120);
    EXPECT_TRUE(Config::DamagedProfileCopy().empty());
}

TEST_F(ConfigStoreTest, UnboundUseIsAnError) {
    Config::Unbind();
    EXPECT_THROW(Config::GetPlaceNo(), engine::EngineError);
    // Bound again so that the fixture's destructor, which unbinds, finds the state its constructor
    // left.
    Config::Bind(engine_);
}

}  // namespace
