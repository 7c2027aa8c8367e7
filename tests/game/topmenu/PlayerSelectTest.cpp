#include <array>
#include <string>

#include "game/progression/PlayerSelect.h"
#include "game/topmenu/TopmenuFixture.h"

namespace {

class PlayerSelectTest : public testsupport::TopmenuTest {
protected:
    Com::Quenby::Ostral::PlayerSelect& Select() {
        return *FindAny("PlayerSelect").getComponent<Com::Quenby::Ostral::PlayerSelect>();
    }
    // The place numbers standing on spots 0, 1 and 2, read from where the
    // characters are drawn; each circle must lie on its character's spot.
    std::array<int, 3> OnSpots() {
        std::array<int, 3> on{0, 0, 0};
        auto& select = Select();
        for (int place = 1; place <= 3; ++place) {
            const auto at = Find("BtnPlayer" + std::to_string(place)).worldPosition();
            for (int k = 0; k < 3; ++k) {
                if (std::abs(at.x - select.positionArrayPlayer[k].x) > 1e-3f ||
                    std::abs(at.y - select.positionArrayPlayer[k].y) > 1e-3f)
                    continue;
                on[k] = place;
                auto* circle = select.circles[static_cast<std::size_t>(
                    select.GetSelectedIndex(&Find("BtnPlayer" + std::to_string(place))))];
                EXPECT_NEAR(circle->worldPosition().x, select.positionArrayCircle[k].x, 1e-3f) << place;
                EXPECT_NEAR(circle->localScale().x, select.scaleArray[k].x, 1e-3f) << place;
                EXPECT_NEAR(Find("BtnPlayer" + std::to_string(place)).localScale().x, select.scaleArray[k].x, 1e-3f);
            }
        }
        return on;
    }
};

TEST_F(PlayerSelectTest, TheStoredPlaceStandsInTheMiddle) {
    const std::array<int, 3> expected[] = {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}};
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE(place);
        Config::SetPlaceNo(static_cast<std::uint8_t>(place));
        Load("Topmenu");
        EXPECT_EQ(OnSpots(), expected[place - 1]);
        EXPECT_EQ(Select().GetSelectedPlayerNo(), place);
    }
}

// From place 2 (1, 2, 3 on the spots): each tap, what stands where after
// the one-second rotation, the place stored and whether it clicked.
TEST_F(PlayerSelectTest, EachTapRotatesTheTappedCharacterToTheMiddle) {
    struct Step {
        int tap;
        std::array<int, 3> after;
        bool click;
    };
    const Step steps[] = {
        {1, {3, 1, 2}, true},                         // spot 0: one spot forward
        {2, {1, 2, 3}, true},                         // spot 2: one spot back
        {2, {1, 2, 3}, false},                        // the middle: nothing moves
        {3, {2, 3, 1}, true},  {1, {3, 1, 2}, true},  // spot 2 again
    };
    Config::SetPlaceNo(2);
    Load("Topmenu");
    int clicks = Played("se_click");
    for (const Step& s : steps) {
        SCOPED_TRACE("tap " + std::to_string(s.tap));
        Tap("BtnPlayer" + std::to_string(s.tap));
        Seconds(1.5);
        EXPECT_EQ(OnSpots(), s.after);
        EXPECT_EQ(Config::GetPlaceNo(), s.tap);
        const int now = Played("se_click");
        EXPECT_EQ(now - clicks, s.click ? 1 : 0);
        clicks = now;
    }
}

// A place change relabels the carousel from that place's progress without
// a roll; a button hidden in the middle of a roll comes back whole.
TEST_F(PlayerSelectTest, APlaceChangeRelabelsTheStageSelect) {
    Progress(1, 3, 2);
    Progress(3, 4, 2);
    Config::SetPlaceNo(1);
    Load("Topmenu");
    TapSlot(1);
    Seconds(0.5);
    EXPECT_EQ(SlotText(2), "ステージ3");
    EXPECT_FALSE(SlotShown(1));
    Tap("BtnPlayer3");
    EXPECT_EQ(Config::GetPlaceNo(), 3);
    EXPECT_EQ(SlotText(2), "ステージ2");
    EXPECT_EQ(SlotText(3), "ステージ1");
    ASSERT_TRUE(SlotShown(1));
    EXPECT_EQ(SlotText(1), "ステージ3");
    EXPECT_FLOAT_EQ(InSlot(1).gameObject().worldPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(InSlot(1).gameObject().localScale().x, 0.6f);
    Seconds(1.5);
    Tap("BtnPlayer1");
    EXPECT_EQ(Config::GetPlaceNo(), 1);
    EXPECT_EQ(SlotText(2), "ステージ3");
    EXPECT_EQ(SlotText(3), "ステージ2");
    EXPECT_FALSE(SlotShown(1));
}

}  // namespace
