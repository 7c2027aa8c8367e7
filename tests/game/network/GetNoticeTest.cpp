/*
 * Tests the daily notice from request to screen, against a local test server. A reply has the form
 * stamp|text|gift code. Its text is stored and shown; a new stamp together with a text also slides
 * the frame in and sends the gift code to /present, whose reply may add stones. Two stored values
 * steer this: the date of the last request, which holds it to one a day, and the stamp of the last
 * notice. Tests that need another request therefore advance the clock or clear the date.
 */
#include "game/network/GetNotice.h"

#include <algorithm>

#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/Utf8.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/ProfileKey.h"
#include "game/network/BtnNotice.h"
#include "game/network/FrameNotice.h"
#include "game/network/ServiceFixture.h"
#include "game/network/ServiceUi.h"
#include "game/network/StonesProbe.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;
using Ostral::ProfileKey;

class GetNoticeTest : public testsupport::ServiceMenuTest {
protected:
    engine::GameObject& Frame() { return *scene().findByName("FrameNotice"); }
    std::string Shown() { return scene().findByName("TxtNotice")->getComponent<engine::TextLabel>()->text(); }
    // Compares floats exactly: the frame counts as parked only when it has not moved at all or its
    // tween has ended right on the target.
    bool ParkedBelow() { return Frame().localPosition().y == Const::NoticeDeActivePosition.y; }
    // Must outlast the slides; a longer tween would be caught halfway and fail the exact
    // comparisons.
    void WaitForTweens() { frames(60); }
    // Pause and resume go out in separate frames, as when the player leaves the game and returns.
    // Settle() then lets a request started by that finish.
    void Background() {
        for (auto type : {engine::InputEvent::Type::Pause, engine::InputEvent::Type::Resume}) {
            engine::InputEvent e;
            e.type = type;
            engine_.queueInput(e);
            frames(1);
        }
        Settle();
    }
    // Moves the test clock that the date stamp comes from; running frames would not bring the next
    // day.
    void NextDay() { clock_->advance(std::chrono::hours(24)); }
};

TEST_F(GetNoticeTest, TheNoticeIsAskedForInTheProfilesLanguageOncePerDay) {
    Reply("/notice", "S1|hello|");
    Config::SetLanguage(Const::LangENG);
    Load();
    Load();  // the same day: no second request
    ASSERT_EQ(Seen("/notice").size(), 1u);
    EXPECT_EQ(Seen("/notice")[0].method, "GET");
    // langTp carries the language number: 1 for English here, 0 for Japanese below.
    EXPECT_EQ(Seen("/notice")[0].target, "/ctx/notice?appId=ostral&langTp=1");
    EXPECT_EQ(Config::GetLastDateNotice(), "20270103");
    NextDay();
    Config::SetLanguage(Const::LangJPN);
    Load();
    ASSERT_EQ(Seen("/notice").size(), 2u);
    EXPECT_EQ(Seen("/notice")[1].target, "/ctx/notice?appId=ostral&langTp=0");
    EXPECT_EQ(Config::GetLastDateNotice(), "20270104");
}

TEST_F(GetNoticeTest, ComingBackFromTheBackgroundChecksTheDayAgain) {
    Reply("/notice", "S1|hello|");
    Load();
    Background();
    EXPECT_EQ(Seen("/notice").size(), 1u);
    NextDay();
    Background();
    EXPECT_EQ(Seen("/notice").size(), 2u);
    EXPECT_EQ(Config::GetLastDateNotice(), "20270104");
}

TEST_F(GetNoticeTest, ANewNoticeSlidesInElasticallyAndRedeemsItsGift) {
    Reply("/notice", "S1|Maintenance on Friday|GIFT5");
    Reply("/present", "A5");
    Config::SetNumOfSummonStone(4);
    // Loaded without waiting for the reply, so that the frame can still be seen parked.
    engine_.scenes().loadNow("Menu");
    EXPECT_TRUE(ParkedBelow());
    float highest = -100.0f;
    ASSERT_TRUE(FramesUntil([&] {
        highest = std::max(highest, Frame().localPosition().y);
        // No tween runs before the slide starts either, so the height reached is asked for as
        // well; otherwise the wait could end too early.
        return Counter().draws > 0 && !engine::Tween::isTweening(Frame()) && highest > -12.0f;
    }));
    EXPECT_GT(highest, 0.05f) << "the elastic ease overshoots the resting place";
    EXPECT_EQ(Frame().localPosition().x, Const::NoticeActivePosition.x);
    EXPECT_EQ(Frame().localPosition().y, Const::NoticeActivePosition.y);
    EXPECT_EQ(Frame().localPosition().z, Const::NoticeActivePosition.z);
    EXPECT_EQ(Shown(), "Maintenance on Friday");
    EXPECT_EQ(Config::GetDateTimeNotice(), "S1");
    EXPECT_EQ(prefs().getString(ProfileKey::StrNotice), "Maintenance on Friday");
    // The 4 stones from before and the 5 from reply A5.
    EXPECT_EQ(Config::GetNumOfSummonStone(), 9);
    EXPECT_EQ(Counter().shown, 9);
    auto present = Seen("/present");
    ASSERT_EQ(present.size(), 1u);
    EXPECT_EQ(present[0].body,
              "appId=ostral&tmnId=" + Config::GetTreminalId() + "&prsntCd=GIFT5&tmnTime=2027-01-03+09%3A05%3A07");
}

TEST_F(GetNoticeTest, AKnownStampUpdatesTheTextOnly) {
    // The same stamp as in the reply, so the gift is not redeemed a second time.
    Config::SetDateTimeNotice("S1");
    Reply("/notice", "S1|Changed text|GIFT5");
    Load();
    WaitForTweens();
    EXPECT_EQ(Shown(), "Changed text");
    EXPECT_TRUE(ParkedBelow());
    EXPECT_TRUE(Seen("/present").empty());
}

TEST_F(GetNoticeTest, WhatMakesANoticeNewAndWhatItRedeems) {
    struct Case {
        std::string body;
        bool slides;
        std::string gift;  // the code sent, empty for none
        std::string shown;
    };
    // The stored stamp is S1, so S2 is new in each row that has it, and the missing fields decide.
    // The error page holds no bar and is thus one field: a stamp without text.
    const Case cases[] = {
        {"S2|Hi|CODE", true, "CODE", "Hi"},
        {"S2||CODE", false, "", ""},              // no text: not new
        {"S2|Hi|", true, "", "Hi"},               // no gift
        {"S2|Hi", true, "", "Hi"},                // two fields
        {"S2", false, "", ""},                    // one field
        {"S2|Hi|CODE|more", true, "CODE", "Hi"},  // extra fields ignored
        {"<html>Error</html>", false, "", ""},    // an error page is read as a reply
    };
    for (const auto& c : cases) {
        Config::SetDateTimeNotice("S1");
        // Without this the second round would send no request, as the day is already marked as
        // done.
        Config::SetLastDateNotice("");
        Reply("/notice", c.body);
        Reply("/present", "1");
        // The server's list grows over all rounds, so only what this round adds is counted.
        std::size_t giftsBefore = Seen("/present").size();
        Load();
        WaitForTweens();
        EXPECT_EQ(!ParkedBelow(), c.slides) << c.body;
        EXPECT_EQ(Shown(), c.shown) << c.body;
        auto gifts = Seen("/present");
        ASSERT_EQ(gifts.size() - giftsBefore, c.gift.empty() ? 0u : 1u) << c.body;
        if (!c.gift.empty()) {
            // The & on both sides makes sure the whole code matches, not just its beginning.
            EXPECT_NE(gifts.back().body.find("&prsntCd=" + c.gift + "&"), std::string::npos) << c.body;
        }
    }
}

TEST_F(GetNoticeTest, OnlyAWholeStoneCountIsGranted) {
    struct Case {
        std::string reply;
        int added;
        bool logged;
    };
    // A12 gives 6 + 12 = 18 stones. Only an A without a whole number is logged; the other replies
    // that grant nothing are ordinary answers.
    const Case cases[] = {{"A5", 5, false}, {"0", 0, false}, {"1", 0, false}, {"A", 0, true},
                          {"Ax", 0, true},  {"B", 0, false}, {"", 0, false},  {"A12", 12, false}};
    for (const auto& c : cases) {
        Config::SetDateTimeNotice("old");
        Config::SetLastDateNotice("");
        Config::SetNumOfSummonStone(6);
        engine_.log().clearCaptured();
        // Puts the reply into the stamp, as in "newA5", which differs from the stored "old" and so
        // makes the notice new.
        Reply("/notice", "new" + c.reply + "|gift inside|CODE");
        Reply("/present", c.reply);
        Load();
        EXPECT_EQ(Config::GetNumOfSummonStone(), 6 + c.added) << c.reply;
        // Compared without a starting value, since each load brings a counter that begins at zero.
        EXPECT_EQ(Counter().draws, c.added > 0 ? 1 : 0) << c.reply;
        EXPECT_EQ(engine_.log().contains("nothing granted"), c.logged) << c.reply;
    }
}

TEST_F(GetNoticeTest, BytesThatAreNotUtf8AreNeitherShownNorLoggedRaw) {
    // None of these bytes is valid UTF-8 where it stands: \xFF never is, and \xE9 and \xC3 lack
    // the bytes that must follow them. On screen each becomes U+FFFD, the bytes EF BF BD; in the
    // log each is written out as an escape.
    Reply("/notice", "S\xFF|Caf\xE9 \xC3|");
    Load();
    EXPECT_EQ(Shown(), "Caf\xEF\xBF\xBD \xEF\xBF\xBD");
    EXPECT_TRUE(engine::utf8::isValid(prefs().getString(ProfileKey::StrNotice)));
    EXPECT_TRUE(engine::utf8::isValid(Config::GetDateTimeNotice()));
    EXPECT_TRUE(engine_.log().contains("GetNotice: S\\xFF|Caf\\xE9 \\xC3|"));
    for (const auto& line : engine_.log().captured()) EXPECT_TRUE(engine::utf8::isValid(line.text)) << line.text;
}

TEST_F(GetNoticeTest, AnEmptyReplyLeavesTheStoredNotice) {
    Config::SetDateTimeNotice("S1");
    Config::SetNotice("kept");
    Reply("/notice", "");
    Load();
    EXPECT_EQ(Config::GetDateTimeNotice(), "S1");
    EXPECT_EQ(prefs().getString(ProfileKey::StrNotice), "kept");
    // An empty reply still uses up the day's request.
    EXPECT_EQ(Config::GetLastDateNotice(), "20270103");
}

TEST_F(GetNoticeTest, WithTheServiceDownTheDayIsSpentAndNothingElseChanges) {
    testsupport::RefusingPort closed;
    engine_.settings().set("server-url", closed.base(), engine::Settings::Source::Flag);
    Config::SetDateTimeNotice("S1");
    Load();
    // The date is stored although the request failed, so the next try comes on another day.
    EXPECT_EQ(Config::GetLastDateNotice(), "20270103");
    EXPECT_EQ(Config::GetDateTimeNotice(), "S1");
    EXPECT_TRUE(engine_.log().contains("GetNotice: Couldn't connect"));
    // Removes the failure logged above, so that any new GetNotice line must come from the return
    // out of the background.
    engine_.log().clearCaptured();
    Background();  // the same day: no second try
    EXPECT_FALSE(engine_.log().contains("GetNotice"));
}

TEST_F(GetNoticeTest, ASilentServiceTimesOutWhileTheFramesGoOn) {
    server_.hang(Path("/notice"));
    engine_.scenes().loadNow("Menu");
    std::uint64_t first = engine_.time().frameCount();
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(FramesUntil([&] { return engine_.log().contains("GetNotice: Timeout"); }));
    // Measured on the real clock, while the frame count below shows that the game kept running
    // meanwhile.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_GT(engine_.time().frameCount() - first, 50u);
    EXPECT_TRUE(ParkedBelow());
}

TEST_F(GetNoticeTest, AReplyOfSeveralMegabytesIsCutAndStillRead) {
    Reply("/notice", "S9|" + std::string(3 * 1024 * 1024, 'n'));
    Load();
    EXPECT_TRUE(engine_.log().contains("reply cut at 1048576 bytes"));
    // 1 MiB is kept, less the three bytes of "S9|": 1048576 - 3 = 1048573. No second bar follows,
    // so all the rest is text.
    EXPECT_EQ(Shown().size(), 1024u * 1024u - 3u);
    EXPECT_TRUE(engine_.log().contains("nnn ... (1048576 bytes in all)"));
    // The log shortens the reply too: each line stays below 2200 bytes, whatever the size of the
    // body.
    for (const auto& line : engine_.log().captured()) EXPECT_LT(line.text.size(), 2200u);
}

TEST_F(GetNoticeTest, TheButtonSlidesTheFrameInAndATapOnTheFrameSlidesItOut) {
    Config::SetLastDateNotice("20270103");  // no fetch today
    Load();
    auto* button = scene().findByName("BtnNotice")->getComponent<Ostral::Network::BtnNotice>();
    button->onPointerTap({});
    WaitForTweens();
    EXPECT_EQ(Frame().localPosition().y, Const::NoticeActivePosition.y);
    Frame().getComponent<Ostral::Network::FrameNotice>()->onPointerTap({});
    float lowest = 100.0f, highest = -100.0f;
    // Goes frame by frame, because the upward pull shows only in the middle of the slide and is
    // gone at its end.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lowest = std::min(lowest, Frame().localPosition().y);
        highest = std::max(highest, Frame().localPosition().y);
    }
    EXPECT_GT(highest, 0.05f) << "the back ease pulls up first";
    EXPECT_TRUE(ParkedBelow());
    EXPECT_TRUE(Seen("/notice").empty());
}

}  // namespace
