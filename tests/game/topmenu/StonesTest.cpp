#include <chrono>
#include <string>
#include <vector>

#include "game/topmenu/TopmenuFixture.h"

namespace {

using namespace std::chrono_literals;

class StonesTest : public testsupport::TopmenuTest {
protected:
    std::string StonesText() { return Text("Stones/Text"); }
    // The stored origin `ago` before the clock.
    static void OriginAgo(std::chrono::seconds ago) { Config::SetStartDateAndTime(Config::LocalNow() - ago); }
};

// The count after each of the first frames on the menu, for a stored count
// and a stored refill origin some time before the clock.
TEST_F(StonesTest, OneStonePerFullPeriodUpToSix) {
    struct Case {
        const char* name;
        int stones;
        std::chrono::seconds ago;
        std::vector<int> perFrame;
    };
    const Case cases[] = {
        {"fresh period", 6, 0s, {6, 6, 6}},           {"12 minutes", 5, 12min, {6, 6, 6}},
        {"16 minutes", 2, 16min, {3, 4, 5, 5, 5}},    {"full", 6, 40min, {6, 6, 6}},
        {"gifts above six", 10, 30min, {10, 10, 10}}, {"clock moved back", 1, -30min, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::SetNumOfSummonStone(c.stones);
        OriginAgo(c.ago);
        engine_.scenes().loadNow("Topmenu");
        for (std::size_t f = 0; f < c.perFrame.size(); ++f) {
            Frames(1);
            EXPECT_EQ(Config::GetNumOfSummonStone(), c.perFrame[f]) << "frame " << f + 1;
            EXPECT_EQ(StonesText(), "×" + std::to_string(c.perFrame[f]));
        }
    }
}

TEST_F(StonesTest, ThePeriodsUsedAreStoredSoAnotherVisitGivesNoMore) {
    Config::SetNumOfSummonStone(5);
    OriginAgo(12min);
    const auto origin = Config::GetStartDateAndTime();
    Load("Topmenu");
    Frames(3);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
    EXPECT_EQ(Config::GetStartDateAndTime(), origin + 10min);
    // Spend one elsewhere and come back within the same period: nothing.
    Config::SetNumOfSummonStone(5);
    Load("Topmenu");
    Frames(3);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 5);
    // The next period gives the next stone, on the screen at once.
    clock_->advance(3min + 1s);
    Frames(1);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
    EXPECT_EQ(StonesText(), "×6");
}

// A stone after none lifts the stage labels out of their grey.
TEST_F(StonesTest, ARefilledStoneRefreshesTheStageSelect) {
    Config::SetNumOfSummonStone(0);
    OriginAgo(4min);
    Load("Topmenu");
    EXPECT_FLOAT_EQ(InSlot(2).stageText->color().r, 0.5f);
    clock_->advance(1min + 1s);
    Frames(1);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 1);
    EXPECT_FLOAT_EQ(InSlot(2).stageText->color().g, 0.9215686f);
}

TEST_F(StonesTest, TheScoreLabelFollowsTheStore) {
    Config::SetAccumulateScore(1234);
    Load("Topmenu");
    EXPECT_EQ(Text("Score/AccScore"), "1234");
    for (int score : {1500, 0, 987654}) {
        Config::SetAccumulateScore(score);
        Frames(1);
        EXPECT_EQ(Text("Score/AccScore"), std::to_string(score));
    }
}

}  // namespace
