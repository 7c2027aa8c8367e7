/*
 * Checks the static helpers that the service calls share: date formats, base URL, messages by
 * language, the fields that open a form, and the handling of gift replies. The format test needs
 * no engine, while the others use ConfigTest because the helpers read the settings or the profile
 * behind Config. The gift test goes furthest, following one reply into the stone count, the redraw
 * of the counter and the log.
 */
#include "game/network/ServiceProtocol.h"

#include <chrono>

#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/core/ConfigFixture.h"
#include "game/network/IStones.h"
#include "game/network/StonesProbe.h"

namespace {

namespace Ostral = Com::Quenby::Ostral;
using Ostral::Config;
using Ostral::Const;
using Ostral::Network::ServiceProtocol;

Config::DateTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    using namespace std::chrono;
    // Builds a local time directly from calendar parts, with no time zone involved. The date is
    // not validated, so callers must pass a real one.
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(ServiceProtocolFormat, DatesAreWrittenWithLeadingZeros) {
    struct Case {
        Config::DateTime at;
        const char* dateTime;
        const char* date;
    };
    const Case cases[] = {
        {Local(2027, 1, 3, 9, 5, 7), "2027-01-03 09:05:07", "20270103"},
        {Local(1970, 1, 1, 0, 0, 0), "1970-01-01 00:00:00", "19700101"},
        {Local(2000, 2, 29, 23, 59, 59), "2000-02-29 23:59:59", "20000229"},
        {Local(2026, 12, 31, 12, 0, 0) + std::chrono::milliseconds(999), "2026-12-31 12:00:00", "20261231"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceProtocol::FormatDateTime(c.at), c.dateTime);
        EXPECT_EQ(ServiceProtocol::FormatDate(c.at), c.date);
    }
}

class ServiceProtocolTest : public testsupport::ConfigTest {};

TEST_F(ServiceProtocolTest, BaseUrlIsTheSettingWhenDeclared) {
    EXPECT_EQ(ServiceProtocol::BaseUrl(engine_.settings()), ServiceProtocol::DefaultServerUrl);
    engine_.settings().declare("server-url", "https://service.example:8443/ctx", "base URL");
    EXPECT_EQ(ServiceProtocol::BaseUrl(engine_.settings()), "https://service.example:8443/ctx");
}

TEST_F(ServiceProtocolTest, MessagesFollowTheLanguage) {
    Config::SetLanguage(Const::LangJPN);
    EXPECT_STREQ(ServiceProtocol::Message(Const::MsgInvalidRequest), "無効な要求です");
    Config::SetLanguage(Const::LangENG);
    EXPECT_STREQ(ServiceProtocol::Message(Const::MsgInvalidRequest), "Invalid request");
    Config::SetLanguage(7);  // not a language: the first one
    EXPECT_STREQ(ServiceProtocol::Message(Const::MsgBan), Const::MsgBan[0]);
}

TEST_F(ServiceProtocolTest, NewFormStartsWithTheApplicationAndTheTerminal) {
    engine::HttpForm empty = ServiceProtocol::NewForm();
    EXPECT_EQ(empty.encoded(), "appId=ostral&tmnId=");
    Config::GenTerminalId();
    engine::HttpForm form = ServiceProtocol::NewForm();
    EXPECT_EQ(form.encoded(), "appId=ostral&tmnId=" + Config::GetTreminalId());
}

TEST_F(ServiceProtocolTest, GiftRepliesGrantOnlyAWholeNumberOfStones) {
    // The host is a stone counter too, yet its draws must stay 0: the redraw goes to the counter
    // on the object named "Stones", not to the component passed in.
    auto& host = scene().createObject("Host").addComponent<testsupport::StonesProbe>();
    auto& counter = scene().createObject("Stones").addComponent<testsupport::StonesProbe>();
    struct Case {
        const char* reply;
        std::int32_t granted;
        bool logged;
    };
    const Case cases[] = {
        {"A5", 5, false},         {"A0", 0, false}, {"A2147483647", 2147483647, false},
        {"A", 0, true},           {"Ax", 0, true},  {"A5x", 0, true},
        {"A-3", 0, true},         {"A+3", 0, true}, {"A 3", 0, true},
        {"A2147483648", 0, true}, {"B", 0, false},  {"", 0, false},
        {"a5", 0, false},
    };
    for (const auto& c : cases) {
        Config::SetNumOfSummonStone(2);
        engine_.log().clearCaptured();
        counter.draws = 0;
        EXPECT_EQ(ServiceProtocol::ApplyGift(host, "Test", c.reply), c.granted) << c.reply;
        // The count stops at INT32_MAX instead of wrapping. Starting from 2 stones, A2147483647
        // returns the full number but adds only 2147483645.
        EXPECT_EQ(Config::GetNumOfSummonStone() - 2, std::min(c.granted, INT32_MAX - 2)) << c.reply;
        // A0 is a valid gift of nothing, so it still redraws the counter once, whereas a refused
        // reply does not.
        EXPECT_EQ(counter.draws, c.granted > 0 || std::string(c.reply) == "A0" ? 1 : 0) << c.reply;
        EXPECT_EQ(engine_.log().contains("nothing granted"), c.logged) << c.reply;
    }
    EXPECT_EQ(host.draws, 0);
}

}  // namespace
