/*
 * Checks the row of unit icons on the formation screen: paging, selection, the detail panel and
 * the case without any icon. The roster and formation are stored first, and the screen is built
 * from them. Paging runs through timed scripts, while the simpler tests load the screen and tap
 * directly. Positions are compared as well as indices, so the cursor and icons must really have
 * moved.
 */
#include <string>
#include <vector>

#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/formation/FormationFixture.h"

using Com::Quenby::Ostral::Config;

namespace {

using testsupport::FormationTest;

// The first n codes of the full list. n must not exceed its length, or resize would fill up with
// empty codes.
std::vector<std::string> First(std::size_t n) {
    auto all = FormationTest::AllUnits();
    all.resize(n);
    return all;
}

// A page holds seven icons, and a press moves topIndex by seven but stops where the page is still
// full. With 20 icons, two presses of BtnLeft go 0, 7, 13 rather than 14, and BtnRight then goes
// to 6 and 0. The selection moves only as far as needed to stay on the page: 13 becomes 12 on the
// page 6 to 12, then 6 on the page 0 to 6.
TEST_F(FormationTest, PagingKeepsFullPagesAndTheSelectionOnThePage) {
    struct Case {
        std::size_t roster;
        std::string presses;  // L: BtnLeft (next page), R: BtnRight, a digit: tap that icon of the roster
        int topIndex;
        int currentIndex;
        // Left is shown while icons remain after the page, right while some remain before it.
        bool left, right;
    };
    const Case cases[] = {
        {1, "", 0, 0, false, false},     {7, "", 0, 0, false, false},    {8, "L", 1, 1, false, true},
        {8, "LR", 0, 1, true, false},    {14, "L", 7, 7, false, true},   {14, "6L", 7, 7, false, true},
        {20, "LL", 13, 13, false, true}, {20, "LLR", 6, 12, true, true}, {20, "LLRR", 0, 6, true, false},
        {20, "3", 0, 3, true, false},
    };
    std::vector<std::string> scripts;
    for (const Case& c : cases) {
        std::string script;
        double t = 0.2;
        for (char p : c.presses) {
            // Digits count from 0 but icon names from 1, so '6' taps SelectableUnit7, the last
            // icon of the first page.
            const std::string name = p == 'L'   ? "BtnLeft"
                                     : p == 'R' ? "BtnRight"
                                                : "SelectableUnit" + std::to_string(p - '0' + 1);
            script += std::to_string(t) + " press " + name + "\n";
            // Leaves each press time to finish its scroll before the next one.
            t += 1.5;
        }
        scripts.push_back(script);
    }
    Scripts(scripts);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roster) + " icons, presses " + c.presses);
        Store(First(c.roster), First(c.roster), "01002");
        // Ends 2.5 seconds after the last press: for two presses, at 0.2 and 1.7, the run lasts
        // 4.2 seconds.
        Open(0.2 + 1.5 * static_cast<double>(c.presses.size()) + 1.0);
        EXPECT_FALSE(ScriptFailed());
        auto& units = Units();
        EXPECT_EQ(units.topIndex, c.topIndex);
        EXPECT_EQ(units.currentIndex, c.currentIndex);
        EXPECT_EQ(Shown("BtnLeft"), c.left);
        EXPECT_EQ(Shown("BtnRight"), c.right);
        // The cursor and the detail panel follow the selection.
        auto& selected = Icon(c.currentIndex + 1);
        EXPECT_NEAR(Find("CursorCircle").worldPosition().x, selected.gameObject().worldPosition().x, 1e-4);
        const std::string code = First(c.roster)[static_cast<std::size_t>(c.currentIndex)];
        EXPECT_EQ(Text("UnitNumberOfSummons"), std::to_string(Config::GetMaxNumOfSummons("01", code)));
        // Every icon of the page stands in its column, in front of the waiting ones.
        for (int k = 0; k < std::min<int>(7, static_cast<int>(c.roster)); ++k)
            EXPECT_NEAR(Icon(c.topIndex + k + 1).gameObject().worldPosition().x, units.iconPosition[k].x, 1e-4);
    }
}

// Language and place are set before the screen loads, so the panel is filled with them from the
// start.
TEST_F(FormationTest, TheDetailPanelShowsTheUnitInTheChosenLanguageWithOwnPlaceValues) {
    struct Case {
        int language;
        std::uint8_t place;
        std::string code;
        std::string name;
        float life;  // full, before the other-place share
    };
    const Case cases[] = {{0, 1, "01002", "スクワイア", Config::GetLifePoint("01002", true)},
                          {1, 1, "01002", "Squire", Config::GetLifePoint("01002", true)},
                          {1, 2, "01002", "Squire", Config::GetLifePoint("01002", false)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at place " + std::to_string(c.place));
        Config::SetLanguage(c.language);
        Config::SetPlaceNo(c.place);
        Store({c.code}, {c.code}, c.code);
        Load("Formation");
        EXPECT_EQ(Text("UnitName"), c.name);
        EXPECT_FALSE(Text("UnitExpl").empty());
        // The panel shows whole numbers, so the fraction is dropped here too.
        EXPECT_EQ(Text("UnitDefencePower"), std::to_string(static_cast<int>(c.life)));
        // Keeps the comparison above from passing with a zero on both sides.
        EXPECT_GT(c.life, 0.0f);
    }
}

// A unit may be on the roster without having parameters; the panel then shows dashes instead of
// numbers.
TEST_F(FormationTest, AUnitWithoutParametersShowsDashes) {
    Store({"02099"}, {"02099"}, "02099");
    Load("Formation");
    EXPECT_EQ(Text("UnitAttackPower"), "-");
    EXPECT_EQ(Text("UnitDefencePower"), "-");
}

}  // namespace

namespace {

// The slots are filled from the stored formation and not from the roster, so 01002 keeps its place
// although no icon exists.
TEST_F(FormationTest, AnEmptyRosterShowsNoIconNoButtonAndNoMark) {
    Store({}, {"01002"}, "01002");
    Load("Formation");
    Frames(30);
    EXPECT_TRUE(Units().selectableUnits.empty());
    for (const char* name : {"BtnLeft", "BtnRight", "BtnEmployment", "BtnReinforcement", "MarkDragDrop"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(Slots(), "01002,99001,99001,99001,99001");
}

TEST_F(FormationTest, TappingAnIconPlaysTheConfirmSoundAndSelectsIt) {
    Store(First(3), First(3), "01002");
    Load("Formation");
    // The sound is counted from here, so only the tap's own click matters.
    const int before = Played("se_click");
    Tap("SelectableUnit3");
    Frames(20);
    EXPECT_EQ(Played("se_click"), before + 1);
    EXPECT_EQ(Units().currentIndex, 2);
    EXPECT_NEAR(Find("CursorCircle").worldPosition().x, Icon(3).gameObject().worldPosition().x, 1e-4);
}

}  // namespace
