#include <cmath>
#include <string>

#include "engine/TextLabel.h"
#include "game/core/Const.h"
#include "game/topmenu/TopmenuFixture.h"

using Com::Quenby::Ostral::Const;

namespace {

class StageSelectTest : public testsupport::TopmenuTest {
protected:
    static std::string Label(int n) { return std::string(Const::LabelStage) + std::to_string(n); }
    engine::Color SlotColor(int slot) { return InSlot(slot).stageText->color(); }
};

void ExpectColor(engine::Color got, engine::Color want) {
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
}

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// What the carousel shows for the stored progress: the next stage above
// while it is unlocked, the previous one below, the lock while the next
// stage is still to be won; yellow for the highest unlocked stage.
TEST_F(StageSelectTest, TheCarouselShowsTheStoredProgress) {
    struct Case {
        int max, last, stones;
        bool upper, lower, lock;
        bool centreYellow;
    };
    const Case cases[] = {
        {1, 1, 6, false, false, true, true},                                        // a fresh profile
        {3, 3, 6, false, true, true, true},                                         // at the highest stage
        {3, 2, 6, true, true, false, false},                                        // a stage played before
        {3, 1, 6, true, false, false, false}, {3, 2, 0, true, true, false, false},  // no stone: all grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + " last " + std::to_string(c.last) + " stones " +
                     std::to_string(c.stones));
        Progress(Config::GetPlaceNo(), c.max, c.last);
        Config::SetNumOfSummonStone(c.stones);
        Load("Topmenu");
        EXPECT_EQ(SlotText(2), Label(c.last));
        EXPECT_EQ(SlotShown(1), c.upper);
        EXPECT_EQ(SlotShown(3), c.lower);
        EXPECT_FALSE(SlotShown(0));
        EXPECT_EQ(FindAny("StageLock").activeSelf(), c.lock);
        if (c.upper) {
            EXPECT_EQ(SlotText(1), Label(c.last + 1));
        }
        if (c.lower) {
            EXPECT_EQ(SlotText(3), Label(c.last - 1));
        }
        // Each shown label stands out from the badge under it.
        for (int slot : {1, 2, 3}) {
            if (!SlotShown(slot)) continue;
            const auto badge = InSlot(slot).gameObject().getComponent<engine::SpriteRenderer>()->color();
            EXPECT_GT(std::abs(Luminance(badge) - Luminance(SlotColor(slot))), 0.3f) << "slot " << slot;
        }
        if (c.stones == 0) {
            for (int slot : {1, 2, 3}) ExpectColor(SlotColor(slot), kGrey);
        } else {
            ExpectColor(SlotColor(2), c.centreYellow ? Const::ColorBtnMaxStageColor : Const::ColorBtnStageColor);
            if (c.upper) {
                ExpectColor(SlotColor(1),
                            c.last + 1 == c.max ? Const::ColorBtnMaxStageColor : Const::ColorBtnStageColor);
            }
            if (c.lower) {
                ExpectColor(SlotColor(3), Const::ColorBtnStageColor);
            }
        }
    }
}

TEST_F(StageSelectTest, TheLastStageIsLabelledWithoutANumber) {
    Load("Topmenu");
    for (int n : {99, 100, 150}) {
        InSlot(2).SetStageNo(n);
        EXPECT_EQ(SlotText(2), n >= 100 ? std::string(Const::LabelLastStage) : Label(n)) << n;
    }
}

// Each tap rolls by one stage, stores the selection, and at the ends the
// button that would leave the unlocked stages is hidden.
TEST_F(StageSelectTest, RollsWithinTheUnlockedStages) {
    Progress(1, 3, 1);
    Progress(2, 3, 1);
    Config::SetPlaceNo(2);
    Load("Topmenu");
    struct Step {
        int slot;  // tapped
        int last;  // selected after the roll
        bool upper, lower;
    };
    const Step steps[] = {{1, 2, true, true}, {1, 3, false, true}, {3, 2, true, true}, {3, 1, true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE("tap slot " + std::to_string(s.slot) + " to " + std::to_string(s.last));
        TapSlot(s.slot);
        Seconds(0.5);
        EXPECT_EQ(SlotText(2), Label(s.last));
        EXPECT_EQ(Config::GetLastPlayStageNo(2), s.last);
        EXPECT_EQ(Config::GetLastPlayStageNo(1), 1);
        EXPECT_EQ(Config::GetEnemyPlaceNo(), 0);
        EXPECT_EQ(SlotShown(1), s.upper);
        EXPECT_EQ(SlotShown(3), s.lower);
        // Every roll ends with the buttons shown on their slots' places.
        for (int slot : {1, 2, 3}) {
            if (!SlotShown(slot)) continue;
            const auto at = InSlot(slot).gameObject().worldPosition();
            EXPECT_FLOAT_EQ(at.y, Const::StageBtnPosition[static_cast<std::size_t>(slot)].y);
            EXPECT_FLOAT_EQ(InSlot(slot).gameObject().localScale().x,
                            Const::StageBtnScale[static_cast<std::size_t>(slot)].x);
        }
    }
    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
    EXPECT_EQ(SceneName(), "Topmenu");
}

TEST_F(StageSelectTest, TheCarouselStopsAtTheLastStageTheGameHas) {
    const int stages = StagesInData();
    ASSERT_GT(stages, 1);
    Progress(1, stages + 3, stages + 2);
    Config::SetPlaceNo(1);
    Load("Topmenu");
    EXPECT_EQ(SlotText(2), stages >= 100 ? std::string(Const::LabelLastStage) : Label(stages));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_FALSE(FindAny("StageLock").activeSelf());
    ExpectColor(SlotColor(2), Const::ColorBtnMaxStageColor);
    TapSlot(2);
    Frames(1);
    ASSERT_EQ(SceneName(), "BattleStage");
    EXPECT_EQ(Config::GetLastPlayStageNo(1), stages);
}

TEST_F(StageSelectTest, TheCentreButtonSpendsAStoneAndStartsTheBattle) {
    Progress(1, 2, 2);
    Config::SetNumOfSummonStone(1);
    Load("Topmenu");
    TapSlot(3);  // to stage 1
    Seconds(0.5);
    TapSlot(2);
    Frames(1);
    ASSERT_EQ(SceneName(), "BattleStage");
    EXPECT_EQ(Config::GetNumOfSummonStone(), 0);
    EXPECT_EQ(Config::GetLastPlayStageNo(1), 1);
}

// The button tapped to roll comes to the centre and ignores taps until its
// roll has ended, so a quick second tap never starts a battle; two taps on
// the centre in one frame start one battle for one stone.
TEST_F(StageSelectTest, QuickSecondTapsNeverStartASecondBattle) {
    Progress(1, 3, 1);
    Load("Topmenu");
    TapSlot(1);
    Frames(2);  // well inside the 0.3-second roll
    TapSlot(2);
    Frames(1);
    EXPECT_EQ(SceneName(), "Topmenu");
    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
    // Another visible button rolls at once, even during the roll.
    TapSlot(3);
    Frames(1);
    EXPECT_EQ(Config::GetLastPlayStageNo(1), 1);
    Seconds(0.5);
    QueueTapSlot(2);
    QueueTapSlot(2);
    Frames(2);
    ASSERT_EQ(SceneName(), "BattleStage");
    EXPECT_EQ(Config::GetNumOfSummonStone(), 5);
}

TEST_F(StageSelectTest, WithoutStonesEveryStageTapIsIgnored) {
    Progress(1, 3, 2);
    Config::SetNumOfSummonStone(0);
    Load("Topmenu");
    for (int slot : {1, 3, 2}) {
        TapSlot(slot);
        Seconds(0.5);
    }
    EXPECT_EQ(SceneName(), "Topmenu");
    EXPECT_EQ(SlotText(2), Label(2));
    EXPECT_EQ(Config::GetLastPlayStageNo(1), 2);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 0);
    EXPECT_EQ(Played("se_click"), 1);  // the screen's own start sound only
}

// A first win on the highest stage unlocks the next one: back on the menu
// the carousel rolls it in and stores it as the selection.
TEST_F(StageSelectTest, ANewlyOpenedStageRollsIn) {
    Progress(1, 2, 2);
    Config::SetNumOfSummonStone(3);
    Config::AddMaxPlayStageNo(1);
    Config::OnToNewStageFlg();
    Load("Topmenu");
    EXPECT_EQ(Config::GetLastPlayStageNo(1), 3);
    Seconds(0.5);
    EXPECT_EQ(SlotText(2), Label(3));
    EXPECT_EQ(SlotText(3), Label(2));
    EXPECT_FALSE(SlotShown(1));
    // The flag is used up: the next visit stays.
    Load("Topmenu");
    EXPECT_EQ(SlotText(2), Label(3));
}

TEST_F(StageSelectTest, TheAttackButtonFightsTheSelectedStageForNoStone) {
    Progress(1, 3, 3);
    Load("Topmenu");
    TapSlot(3);
    Seconds(0.5);
    TapAndFade("BtnAttack");
    ASSERT_EQ(SceneName(), "BattleStage");
    EXPECT_EQ(Config::GetLastPlayStageNo(1), 2);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 6);
}

TEST_F(StageSelectTest, TheTutorialHintsShowUntilTheTutorialIsDone) {
    Load("Topmenu");
    EXPECT_TRUE(FindAny("Tutorial1").activeSelf());
    EXPECT_TRUE(FindAny("Tutorial2").activeSelf());
    Config::SetTutorialFlg(true);
    Load("Topmenu");
    Frames(1);
    EXPECT_FALSE(FindAny("Tutorial1").activeSelf());
    EXPECT_FALSE(FindAny("Tutorial2").activeSelf());
}

}  // namespace
