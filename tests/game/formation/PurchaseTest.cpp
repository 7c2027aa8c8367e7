/*
 * Buys hires and reinforcements on the formation screen through timed scripts, and checks the
 * score, the stored counts and what the two purchase buttons show. Each test stores a roster, the
 * hired units and a score before it opens the screen, then selects an icon, since the buttons
 * depend on the selected unit. In the scripted cases the screen runs in two parts: the first ends
 * between the selecting tap and the purchase, so the asked price is read before it is paid. Config
 * is shared by the cases of a loop, so what one case buys can reach the next.
 */
#include <string>
#include <vector>

#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "game/core/Config.h"
#include "game/formation/FormationFixture.h"

using Com::Quenby::Ostral::Config;

namespace {

using testsupport::FormationTest;

// 01003 (summon cost 300, 5 summons, limit 10, step 1) hired; 01004 (cost
// 200) not hired.
const std::vector<std::string> kRoster = {"01002", "01003", "01004"};
// 01004 is left out, so SelectableUnit3 is the icon to hire and SelectableUnit2 (01003) the one to
// reinforce.
const std::vector<std::string> kHired = {"01002", "01003"};

// Reads parts of the buttons by path, through a lookup that also serves buttons which a case
// expects to be hidden.
class PurchaseTest : public FormationTest {
protected:
    // A button carries both of its messages at once and shows one through its alpha, so the tests
    // compare alpha rather than the active state.
    float Alpha(const std::string& path) { return FindAny(path).getComponent<engine::TextLabel>()->color().a; }
    std::string Label(const std::string& path) { return FindAny(path).getComponent<engine::TextLabel>()->text(); }
    bool Touchable(const std::string& name) { return FindAny(name).getComponent<engine::UiRect>()->enabled(); }
    // Hides the fixture's lookup by plain name and adds paths: "BtnEmployment/TextOK" finds
    // BtnEmployment first, then TextOK below it. The child must exist, because the result of find
    // is dereferenced at once.
    engine::GameObject& FindAny(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject& o = FormationTest::FindAny(path.substr(0, slash));
        return slash == std::string::npos ? o : *o.find(path.substr(slash + 1));
    }
};

// The price of 01003 is 3000 times the number of the step being bought: 3000 with none bought,
// 9000 with two, and 12000 shown once the third is paid.
TEST_F(PurchaseTest, ReinforcementPricesRiseByStepAndAreKeptPerPlace) {
    struct Case {
        std::uint8_t place;
        int stepsBefore;  // reinforcements of 01003 already bought at that place
        int price;
    };
    // The order matters for the check after the loop: the second case leaves place 1 at 5 + 2 + 1
    // = 8 summons, and the purchase at place 2 must not change that.
    const Case cases[] = {{1, 0, 3000}, {1, 2, 9000}, {2, 0, 3000}};
    // One script for each case, in the order of the cases.
    Scripts({"0.2 press SelectableUnit2\n0.5 press BtnReinforcement\n",
             "0.2 press SelectableUnit2\n0.5 press BtnReinforcement\n",
             "0.2 press SelectableUnit2\n0.5 press BtnReinforcement\n"});
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place) + ", steps " + std::to_string(c.stepsBefore));
        Config::SetPlaceNo(c.place);
        const std::string p = Config::GetPlaceNoToString();
        Store(kRoster, kHired, "01002");
        Config::SetIncreaseCount(p, "01003", c.stepsBefore);
        // The count must agree with the steps already bought: 5 summons to begin with and one more
        // for each step.
        Config::SetMaxNumOfSummons(p, "01003", 5 + c.stepsBefore);
        Config::SetAccumulateScore(100000);
        // Stops after the tap at 0.2 and before the purchase at 0.5, so the labels still show the
        // price about to be paid.
        Open(0.3);
        EXPECT_EQ(Label("BtnReinforcement/TextCost"), std::to_string(c.price));
        EXPECT_EQ(Label("BtnReinforcement/TextAmount"), "+1");
        Run(0.5);
        EXPECT_EQ(Config::GetAccumulateScore(), 100000 - c.price);
        EXPECT_EQ(Config::GetIncreaseCount(p, "01003"), c.stepsBefore + 1);
        EXPECT_EQ(Config::GetMaxNumOfSummons(p, "01003"), 6 + c.stepsBefore);
        EXPECT_EQ(Text("UnitNumberOfSummons"), std::to_string(6 + c.stepsBefore));
        EXPECT_EQ(Label("BtnReinforcement/TextCost"), std::to_string(c.price + 3000));
    }
    // Place 1's purchases left place 2's count where place 2 had it.
    EXPECT_EQ(Config::GetMaxNumOfSummons("01", "01003"), 8);
}

// Each button is tried with exactly its price and with one point less, which pins the comparison
// to "at least the price".
TEST_F(PurchaseTest, APriceIsPaidWithExactlyTheScoreAndRefusedOneBelow) {
    struct Case {
        std::string button;
        int icon;
        int price;
        int score;
    };
    const Case cases[] = {{"BtnEmployment", 3, 2000, 2000},
                          {"BtnEmployment", 3, 2000, 1999},
                          {"BtnReinforcement", 2, 3000, 3000},
                          {"BtnReinforcement", 2, 3000, 2999}};
    std::vector<std::string> scripts;
    for (const Case& c : cases)
        scripts.push_back("0.2 press SelectableUnit" + std::to_string(c.icon) + "\n0.5 press " + c.button + "\n");
    Scripts(scripts);
    for (const Case& c : cases) {
        const bool pays = c.score >= c.price;
        SCOPED_TRACE(c.button + " with " + std::to_string(c.score));
        // The third case buys a reinforcement; carried into the fourth, it would raise the price
        // there from 3000 to 6000.
        engine_.preferences().deleteAll();
        Store(kRoster, kHired, "01002");
        Config::SetAccumulateScore(c.score);
        Open(0.3);
        EXPECT_EQ(Label(c.button + "/TextCost"), std::to_string(c.price));
        // The state is read before the press, so a refused purchase must already look refused.
        EXPECT_EQ(Touchable(c.button), pays);
        EXPECT_EQ(Alpha(c.button + "/TextOK"), pays ? 1.0f : 0.0f);
        EXPECT_EQ(Alpha(c.button + "/TextCostShortage"), pays ? 0.0f : 1.0f);
        Run(0.5);
        // Zero is right for the paying cases only because their score equals the price.
        EXPECT_EQ(Config::GetAccumulateScore(), pays ? 0 : c.score);
        const bool hire = c.button == "BtnEmployment";
        if (hire) {
            EXPECT_EQ(Config::GetActiveUnit(), pays ? "01002,01003,01004" : "01002,01003");
            EXPECT_EQ(Icon(3).IsEnable(), pays);
            // The sprite name ends in 00 for a hired unit and in 01 for one still to be hired.
            EXPECT_EQ(Sprite("SelectableUnit3"), pays ? "Icons/pd0100400" : "Icons/pd0100401");
            // Once hired: the hire button goes, the reinforce button and the drag mark come.
            EXPECT_EQ(Shown("BtnEmployment"), !pays);
            EXPECT_EQ(Shown("BtnReinforcement"), pays);
            EXPECT_EQ(Shown("MarkDragDrop"), pays);
        } else {
            EXPECT_EQ(Config::GetMaxNumOfSummons("01", "01003"), pays ? 6 : 5);
        }
    }
}

// The limit of 01003 is 10. A count of 11 must hide the button as well, so a test for equality
// with the limit would not do. The score is ample, which leaves the limit as the only reason to
// hide it.
TEST_F(PurchaseTest, AUnitAtItsLimitShowsNeitherButton) {
    struct Case {
        int summons;
        bool reinforce;
    };
    const Case cases[] = {{9, true}, {10, false}, {11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summons);
        Store(kRoster, kHired, "01002");
        Config::SetMaxNumOfSummons("01", "01003", c.summons);
        Config::SetAccumulateScore(100000);
        Load("Formation");
        Tap("SelectableUnit2");
        EXPECT_EQ(Shown("BtnReinforcement"), c.reinforce);
        EXPECT_FALSE(Shown("BtnEmployment"));
    }
}

// Hires 01004 for 2000 of the 5000 points and puts it in the second slot, then restarts and
// expects the same hire, formation and score of 3000 from the stored profile.
TEST_F(PurchaseTest, AHiredUnitIsStoredAtOnceAndSurvivesARestart) {
    // Comes before the first store, so that everything the test writes goes to the profile that
    // the restart reads.
    UseProfileFile();
    Store(kRoster, kHired, "01002");
    Config::SetAccumulateScore(5000);
    Play("0.2 press SelectableUnit3\n0.5 press BtnEmployment\n1.0 drag SelectableUnit3 AvailableUnit2\n", 2.0);
    EXPECT_EQ(Config::GetActiveUnit(), "01002,01003,01004");
    EXPECT_EQ(Config::GetAvailableUnit(), "01002,01004,99001,99001,99001");
    EXPECT_EQ(Config::GetAccumulateScore(), 3000);
    Restart();
    EXPECT_TRUE(Icon(3).IsEnable());
    EXPECT_TRUE(Icon(3).GetSelected());
    EXPECT_EQ(Slots(), "01002,01004,99001,99001,99001");
    EXPECT_EQ(Config::GetAccumulateScore(), 3000);
}

}  // namespace
