/*
 * Checks that a battle result goes out as a form POST and that whatever comes back ends up in the
 * log. PostResultTest swaps in a headless client, so a test can inspect the queued request, choose
 * the reply and decide when it arrives. PostResultOverHttpTest sends the same form through the
 * real client to a loopback service and reads what that service saw. In both, place and stage come
 * from the static Config, so a test sets them before SendForm, while score, play time and outcome
 * code are its arguments.
 */
#include "game/network/PostResult.h"

#include <chrono>

#include "engine/HeadlessHttpClient.h"
#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/core/ConfigFixture.h"
#include "game/network/ServiceFixture.h"

namespace {

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Network::PostResult;

class PostResultTest : public testsupport::ConfigTest {
protected:
    PostResultTest() {
        // The engine owns the client, and http_ and post_ are plain pointers into the engine and
        // its scene. The cast in http() is valid only because this constructor installs a
        // HeadlessHttpClient.
        http_ = &engine_.provide<engine::HttpClient>(std::make_unique<engine::HeadlessHttpClient>(engine_.log()));
        post_ = &scene().createObject("StageCtrl").addComponent<PostResult>();
        // 2026-12-23 05:04:09 UTC, shown at UTC+9.
        clock_->set(std::chrono::system_clock::time_point{std::chrono::seconds{1798002249}});
        clock_->setUtcOffset(std::chrono::hours{9});
        Config::SetPlaceNo(2);
        // Stage 7 is stored for place 2, the place selected just above, and the form is expected
        // to carry the pair as plcNo=2 and stgNo=7.
        Config::SetLastPlayStageNo(7, 2);
    }
    engine::HeadlessHttpClient& http() { return static_cast<engine::HeadlessHttpClient&>(*http_); }

    engine::HttpClient* http_ = nullptr;
    PostResult* post_ = nullptr;
};

TEST_F(PostResultTest, FormHasTheResultFieldsInOrder) {
    post_->SendForm(585, 123, "1");
    ASSERT_EQ(http().requests().size(), 1u);
    const auto& r = http().requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, std::string(PostResult::DefaultServerUrl) + "/result");
    std::vector<std::pair<std::string, std::string>> fields;
    // Copied into name and value pairs so that one comparison covers names, values and order, and
    // a failure prints the whole form.
    for (const auto& f : r.form.fields()) fields.emplace_back(f.name, f.value);
    std::vector<std::pair<std::string, std::string>> expected = {{"appId", "ostral"},
                                                                 {"tmnId", Config::GetTreminalId()},
                                                                 {"tmnTime", "2026-12-23 14:04:09"},
                                                                 {"plcNo", "2"},
                                                                 {"stgNo", "7"},
                                                                 {"score", "585"},
                                                                 {"plyTime", "123"},
                                                                 {"vdCd", "1"},
                                                                 {"remStn", "0"}};
    EXPECT_EQ(fields, expected);
    // In the encoded body a space becomes a plus sign and a colon becomes %3A, so 14:04:09 reads
    // 14%3A04%3A09.
    EXPECT_NE(r.body.find("tmnTime=2026-12-23+14%3A04%3A09"), std::string::npos) << r.body;
}

TEST_F(PostResultTest, ServerUrlSettingIsTheBase) {
    engine_.settings().declare("server-url", "http://127.0.0.1:9/ctx", "base URL");
    post_->SendForm(0, 1, "0");
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].url, "http://127.0.0.1:9/ctx/result");
}

TEST_F(PostResultTest, ReturnsAtOnceAndLogsTheReplyWhenItArrives) {
    // With the reply held, the two frames below must pass without a log line, which shows that
    // SendForm doesn't wait. After completePending the body is logged even though the status is
    // 500.
    http().setHold(true);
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

// Over the real client, the form reaches the service as sent.
class PostResultOverHttpTest : public testsupport::ServiceTest {};

TEST_F(PostResultOverHttpTest, TheResultReachesTheServiceAndItsReplyIsLogged) {
    Reply("/result", "recorded");
    Config::GenTerminalId();
    Config::SetPlaceNo(3);
    Config::SetLastPlayStageNo(12, 3);
    auto& post = scene().createObject("StageCtrl").addComponent<PostResult>();
    post.SendForm(300, 95, "1");
    Settle();
    auto seen = Seen("/result");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/ctx/result");
    EXPECT_EQ(seen[0].body,
              "appId=ostral&tmnId=" + Config::GetTreminalId() +
                  "&tmnTime=2027-01-03+09%3A05%3A07&plcNo=3&stgNo=12&score=300&plyTime=95&vdCd=1&remStn=0");
    EXPECT_TRUE(engine_.log().contains("PostResult: recorded"));
}

TEST_F(PostResultOverHttpTest, ASilentServiceHoldsNoFrame) {
    server_.hang(Path("/result"));
    auto& post = scene().createObject("StageCtrl").addComponent<PostResult>();
    auto before = std::chrono::steady_clock::now();
    post.SendForm(585, 123, "1");
    // The limit of 100 ms lies well under the fixture's time-out of 0.5 s, so a SendForm that
    // waited for the reply would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    std::uint64_t first = engine_.time().frameCount();
    ASSERT_TRUE(FramesUntil([&] { return engine_.log().contains("PostResult: Timeout"); }));
    // FramesUntil sleeps 1 ms per frame, so the 0.5 s wait has room for several hundred frames.
    // More than 50 still holds when a frame takes just under 10 ms.
    EXPECT_GT(engine_.time().frameCount() - first, 50u);
}

TEST_F(PostResultOverHttpTest, AServiceThatIsDownIsOnlyLogged) {
    testsupport::RefusingPort closed;
    // The fixture has already declared server-url, so the value is replaced with set instead of
    // declared again. It has to happen before SendForm.
    engine_.settings().set("server-url", closed.base(), engine::Settings::Source::Flag);
    auto& post = scene().createObject("StageCtrl").addComponent<PostResult>();
    post.SendForm(9, 60, "2");
    Settle();
    EXPECT_TRUE(engine_.log().contains("PostResult: Couldn't connect"));
}

}  // namespace
