/*
 * Checks how a battle result is posted: the form's fields and their order, the address, and that
 * replies and failures end up in the log. The fixture puts a recording HTTP client, a fixed clock
 * and known place and stage numbers in place, so the expected form can be written out exactly.
 * Tests then call SendForm and read the recorded request, or run frames until the reply is
 * handled.
 */
#include "game/network/PostResult.h"

#include <chrono>

#include "engine/HeadlessHttpClient.h"
#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/core/ConfigFixture.h"

namespace {

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Network::PostResult;

class PostResultTest : public testsupport::ConfigTest {
protected:
    PostResultTest() {
        // The engine owns the client; http_ only points to it. The cast in http() relies on this
        // exact type being provided here.
        http_ = &engine_.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine_.log()));
        post_ = &scene().createObject("StageCtrl").addComponent<PostResult>();
        // 2026-12-23 05:04:09 UTC, shown at UTC+9.
        clock_->set(std::chrono::system_clock::time_point{std::chrono::seconds{1798002249}});
        // Nine hours on 05:04:09 give the 14:04:09 expected in tmnTime.
        clock_->setUtcOffset(std::chrono::hours{9});
        Config::SetPlaceNo(2);
        Config::SetLastPlayStageNo(7, 2);
    }
    engine::HeadlessHttpClient& http() { return static_cast<engine::HeadlessHttpClient&>(*http_); }

    engine::HttpClient* http_ = nullptr;
    PostResult* post_ = nullptr;
};

TEST_F(PostResultTest, FormHasTheResultFieldsInOrder) {
    post_->SendForm(585, 123, "1");
    // The request must exist before it is indexed below.
    ASSERT_EQ(http().requests().size(), 1u);
    const auto& r = http().requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, std::string(PostResult::DefaultServerUrl) + "/result");
    std::vector<std::pair<std::string, std::string>> fields;
    // Copied as a list of pairs rather than a map, so a changed order or a repeated field fails
    // the comparison.
    for (const auto& f : r.form.fields()) fields.emplace_back(f.name, f.value);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"appId", "ostral"},     {"tmnId", Config::GetTreminalId()}, {"tmnTime", "2026-12-23 14:04:09"},
        {"plcNo", "2"},          {"stgNo", "7"},                     {"score", "585"},
        {"plyTime", "123"},      {"vdCd", "1"},                      {"remStn", "0"}};
    EXPECT_EQ(fields, expected);
    // In the encoded body the space becomes a plus and each colon %3A.
    EXPECT_NE(r.body.find("tmnTime=2026-12-23+14%3A04%3A09"), std::string::npos) << r.body;
}

TEST_F(PostResultTest, ServerUrlSettingIsTheBase) {
    // Declared after the fixture built the component and still honoured, so the address is not
    // fixed at construction. The base's own path is kept before "/result".
    engine_.settings().declare("server-url", "http://127.0.0.1:9/ctx", "base URL");
    post_->SendForm(0, 1, "0");
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].url, "http://127.0.0.1:9/ctx/result");
}

TEST_F(PostResultTest, ReturnsAtOnceAndLogsTheReplyWhenItArrives) {
    // Held replies wait for completePending, which proves that SendForm came back without one.
    http().setHold(true);
    // A 500 is still a reply, so the failure flag is false; the transport failure test sets it to
    // true with status 0.
    http().setReply({false, {}, 500, "server says no"});
    post_->SendForm(9, 60, "2");
    frames(2);
    EXPECT_FALSE(engine_.log().contains("server says no"));
    http().completePending();
    frames(2);
    EXPECT_TRUE(engine_.log().contains("server says no"));
}

TEST_F(PostResultTest, TransportFailureIsOnlyLogged) {
    http().setReply({true, "connection refused", 0, {}});
    post_->SendForm(19, 181, "0");
    frames(1);
    EXPECT_TRUE(engine_.log().contains("connection refused"));
}

TEST(PostResultFormat, DateTimeText) {
    EXPECT_EQ(PostResult::FormatDateTime(0), "1970-01-01 00:00:00");
    // The last second of a leap day: 951782400 is its midnight and 86399 is one second short of a
    // day.
    EXPECT_EQ(PostResult::FormatDateTime(951782400 + 86399), "2000-02-29 23:59:59");
}

}  // namespace
