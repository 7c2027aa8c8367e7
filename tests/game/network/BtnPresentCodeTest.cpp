/*
 * Tests the entry for present codes against a local test server: a code is typed as an input
 * event, the send button's handler is called, and Settle() waits until the reply has been applied.
 * The outcome is then read from the placeholder, the stone count in Config and the counter probe.
 * The constructor loads the menu once, and the tests share the pointers it takes from that scene,
 * so they must not load it again.
 */
#include "game/network/BtnPresentCode.h"

#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/ServiceFixture.h"
#include "game/network/ServiceUi.h"
#include "game/network/StonesProbe.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;

class BtnPresentCodeTest : public testsupport::ServiceMenuTest {
protected:
    BtnPresentCodeTest() {
        Config::SetLastDateNotice("20270103");  // today's notice is done
        Load();
        ui_.codeInput = scene().findByName("InputPresentCode")->getComponent<engine::TextField>();
        ui_.presentCode = scene().findByName("BtnPresentCode")->getComponent<Ostral::Network::BtnPresentCode>();
    }
    // The field has to be in editing before the event is queued; the frame that follows delivers
    // the whole text at once.
    void Type(const std::string& text) {
        ui_.codeInput->beginEditing();
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Text;
        e.text = text;
        engine_.queueInput(e);
        frames(1);
    }
    // Taps the send button and waits for the reply to be applied.
    void Send() {
        // Calls the handler directly, so neither the button's place on the screen nor anything
        // covering it matters.
        ui_.presentCode->onPointerTap({});
        Settle();
    }
    std::string Placeholder() { return ui_.presentCode->placeholder->text(); }
    bool PlaceholderShown() { return ui_.presentCode->placeholder->gameObject().activeSelf(); }

    Ostral::Network::ServiceUi ui_;
};

TEST_F(BtnPresentCodeTest, TheTypedCodeIsSentExactlyAsTyped) {
    Reply("/present", "1");
    Type("Gift 2027&お年玉");
    Send();
    auto seen = Seen("/present");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/ctx/present");
    // The body is form encoded: a blank becomes +, the & becomes %26 so that it can't end the
    // field, and お becomes its three UTF-8 bytes %E3%81%8A.
    EXPECT_EQ(seen[0].body, "appId=ostral&tmnId=" + Config::GetTreminalId() +
                                "&prsntCd=Gift+2027%26%E3%81%8A%E5%B9%B4%E7%8E%89&tmnTime=2027-01-03+09%3A05%3A07");
}

TEST_F(BtnPresentCodeTest, EveryReplyShowsItsOutcomeInTheEmptiedEntry) {
    struct Case {
        std::string reply;
        const Const::MsgPair* message;
        const char* suffix;
        int added;
    };
    // Only an A followed by a number adds stones: A3 turns the 6 set below into 9. B, A and Ax
    // report completion but add nothing, and an empty body counts as a failed communication, shown
    // with a full stop added.
    const Case cases[] = {
        {"0", &Const::MsgInvalidRequest, "", 0},       {"0 expired", &Const::MsgInvalidRequest, "", 0},
        {"1", &Const::MsgRequestProcessed, "", 0},     {"A3", &Const::MsgProcessingCompleted, "", 3},
        {"B", &Const::MsgProcessingCompleted, "", 0},  {"A", &Const::MsgProcessingCompleted, "", 0},
        {"Ax", &Const::MsgProcessingCompleted, "", 0}, {"", &Const::MsgCommunicationFailure, ".", 0},
    };
    for (int lang : {Const::LangJPN, Const::LangENG}) {
        Config::SetLanguage(lang);
        for (const auto& c : cases) {
            Reply("/present", c.reply);
            Config::SetNumOfSummonStone(6);
            // The scene stays loaded through all cases and the probe keeps counting, so only the
            // difference belongs to this case.
            int draws = Counter().draws;
            Type("CODE");
            EXPECT_FALSE(PlaceholderShown());
            Send();
            EXPECT_EQ(Placeholder(), std::string((*c.message)[lang]) + c.suffix) << c.reply;
            EXPECT_EQ(ui_.codeInput->text(), "") << c.reply;
            EXPECT_TRUE(PlaceholderShown()) << c.reply;
            EXPECT_EQ(Config::GetNumOfSummonStone(), 6 + c.added) << c.reply;
            EXPECT_EQ(Counter().draws - draws, c.added > 0 ? 1 : 0) << c.reply;
        }
    }
}

TEST_F(BtnPresentCodeTest, AGiftRedrawsTheCounterAtOnceAndMayPassTheRefillCap) {
    Reply("/present", "A5");
    Config::SetNumOfSummonStone(6);
    Type("GIFT");
    Send();
    EXPECT_EQ(Config::GetNumOfSummonStone(), 11);
    EXPECT_EQ(Counter().shown, 11);
}

TEST_F(BtnPresentCodeTest, WithTheServiceDownTheEntryShowsTheFailure) {
    testsupport::RefusingPort closed;
    engine_.settings().set("server-url", closed.base(), engine::Settings::Source::Flag);
    for (int lang : {Const::LangJPN, Const::LangENG}) {
        Config::SetLanguage(lang);
        Type("CODE");
        Send();
        // Unlike after an empty reply, the message stands here without the added full stop.
        EXPECT_EQ(Placeholder(), Const::MsgCommunicationFailure[lang]);
        EXPECT_EQ(ui_.codeInput->text(), "");
    }
    EXPECT_TRUE(engine_.log().contains("BtnPresentCode: Couldn't connect"));
}

TEST_F(BtnPresentCodeTest, EveryTapSendsOneRequest) {
    Reply("/present", "A1");
    Config::SetNumOfSummonStone(0);
    Type("TWICE");
    ui_.presentCode->onPointerTap({});
    // Sent before the first reply is applied. Neither request is dropped, and each A1 adds one
    // stone: 0 + 1 + 1 = 2.
    ui_.presentCode->onPointerTap({});
    Settle();
    EXPECT_EQ(Seen("/present").size(), 2u);
    EXPECT_EQ(Config::GetNumOfSummonStone(), 2);
}

TEST_F(BtnPresentCodeTest, ASilentServiceLeavesTheMenuRunningUntilTheTimeOut) {
    server_.hang(Path("/present"));
    Type("WAIT");
    ui_.presentCode->onPointerTap({});
    std::uint64_t first = engine_.time().frameCount();
    ASSERT_TRUE(FramesUntil([&] { return ui_.codeInput->text().empty(); }));
    // More than 50 frames passed before the entry was emptied, so the frame loop doesn't wait for
    // the service.
    EXPECT_GT(engine_.time().frameCount() - first, 50u);
    EXPECT_EQ(Placeholder(), Const::MsgCommunicationFailure[Config::GetLanguage()]);
}

}  // namespace
