/*
 * Runs CurlHttpClient against a loopback server in the test process, covering replies, form
 * encoding, failures, time-outs and the reply cap. A request returns an AsyncOperation at once and
 * moves on only while poll() is called, so most tests poll by hand through fetch() or
 * pollUntilDone(). One test leaves the polling to the engine's frame, with a routine awaiting the
 * reply. The last test needs neither server nor engine and checks how the options are read from
 * settings.
 */
#include "engine/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Component.h"
#include "engine/Errors.h"
#include "engine/RoutineSystem.h"
#include "engine/Settings.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

class CurlHttpClientTest : public testsupport::EngineTest {
protected:
    // The short total time-out lets the tests with a hanging server end in under half a second.
    static CurlHttpClient::Options quick() {
        CurlHttpClient::Options o;
        o.connectTimeoutSeconds = 2.0;
        o.timeoutSeconds = 0.4;
        return o;
    }

    // Polls as the frame does until the operation completes; fails the test
    // past `limit` of wall time. Returns the longest single poll.
    Clock::duration pollUntilDone(CurlHttpClient& client, const engine::AsyncOperation<HttpResponse>& op,
                                  std::chrono::seconds limit = std::chrono::seconds(10)) {
        Clock::duration longest{};
        auto until = Clock::now() + limit;
        while (!op.isDone() && Clock::now() < until) {
            // Only poll() is timed; the sleep below is left out, so `longest` shows whether a poll
            // itself blocked.
            auto before = Clock::now();
            client.poll();
            longest = std::max(longest, Clock::now() - before);
            ++polls_;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An ASSERT cannot be used here, as it returns without a value. Callers must therefore
        // check isDone() themselves before relying on the result.
        EXPECT_TRUE(op.isDone()) << "no completion within " << limit.count() << " s";
        return longest;
    }
    HttpResponse fetch(CurlHttpClient& client, engine::AsyncOperation<HttpResponse> op) {
        pollUntilDone(client, op);
        // An operation that never completed gives an empty response, so result() is not asked of a
        // pending one.
        return op.isDone() ? op.result() : HttpResponse{};
    }

    testsupport::LoopbackHttpServer server_;
    // Declared after server_, so it is destroyed first and its transfers end while the server is
    // still there.
    CurlHttpClient client_{engine_.log(), quick()};
    int polls_ = 0;
};

TEST_F(CurlHttpClientTest, GetSendsTheQueryAsWrittenAndReturnsStatusAndBody) {
    server_.reply("/notice", "20270103|Hello|GIFT");
    HttpResponse r = fetch(client_, client_.get(server_.base() + "/notice?appId=ostral&langTp=1"));
    EXPECT_FALSE(r.transportError) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "20270103|Hello|GIFT");
    ASSERT_EQ(server_.seen().size(), 1u);
    EXPECT_EQ(server_.seen()[0].method, "GET");
    EXPECT_EQ(server_.seen()[0].target, "/notice?appId=ostral&langTp=1");
    EXPECT_EQ(client_.inFlight(), 0u);
}

TEST_F(CurlHttpClientTest, PostSendsAnUrlEncodedFormInFieldOrder) {
    server_.reply("/present", "A5");
    engine::HttpForm form;
    form.add("appId", "ostral");
    form.add("tmnId", "");
    form.add("prsntCd", "a b&c=d/お");
    form.add("tmnTime", "2027-01-03 09:05:07");
    HttpResponse r = fetch(client_, client_.post(server_.base() + "/present", form));
    EXPECT_EQ(r.body, "A5");
    ASSERT_EQ(server_.seen().size(), 1u);
    const auto seen = server_.seen().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/present");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    // Spaces become '+', reserved characters become %XX, and the kana becomes its three UTF-8
    // bytes, E3 81 8A. The empty tmnId still appears as "tmnId=".
    EXPECT_EQ(seen.body, "appId=ostral&tmnId=&prsntCd=a+b%26c%3Dd%2F%E3%81%8A&tmnTime=2027-01-03+09%3A05%3A07");
}

TEST_F(CurlHttpClientTest, AnHttpErrorStatusIsAnOrdinaryReply) {
    server_.reply("/entryterm", "<h1>broken</h1>", 500);
    HttpResponse r = fetch(client_, client_.post(server_.base() + "/entryterm", {}));
    EXPECT_FALSE(r.transportError);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "<h1>broken</h1>");
    // A path given no reply is answered with 404, which is also a reply and not a transport error.
    r = fetch(client_, client_.get(server_.base() + "/nothing-here"));
    EXPECT_FALSE(r.transportError);
    EXPECT_EQ(r.status, 404);
}

TEST_F(CurlHttpClientTest, BodiesKeepTheirBytes) {
    // The length 6 is needed because the literal holds a zero byte; without it the string would
    // end after \x80.
    std::string bytes = std::string("\xff\xfe|\x80\x00\xc3", 6) + "ok";
    server_.reply("/notice", bytes);
    EXPECT_EQ(fetch(client_, client_.get(server_.base() + "/notice")).body, bytes);
}

TEST_F(CurlHttpClientTest, ARefusedConnectionIsATransportError) {
    testsupport::RefusingPort closed;
    HttpResponse r = fetch(client_, client_.get(closed.base() + "/notice"));
    EXPECT_TRUE(r.transportError);
    // The reason is looked for only in part, so the test does not depend on the library's full
    // wording.
    EXPECT_NE(r.error.find("connect"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
}

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersTimesOutWithoutBlockingAPoll) {
    server_.hang("/notice");
    auto started = Clock::now();
    auto op = client_.get(server_.base() + "/notice");
    Clock::duration longest = pollUntilDone(client_, op);
    auto took = Clock::now() - started;
    ASSERT_TRUE(op.isDone());
    EXPECT_TRUE(op.result().transportError);
    // Leaving out the first letter matches both "Timeout" and "timeout".
    EXPECT_NE(op.result().error.find("imeout"), std::string::npos) << op.result().error;
    // The time-out is 0.4 s; 350 ms allows for coarse timers, and the 5 s ceiling for a slow
    // machine.
    EXPECT_GE(took, std::chrono::milliseconds(350));
    EXPECT_LT(took, std::chrono::seconds(5));
    // The wait was spread over many short polls, none of which waited.
    EXPECT_GT(polls_, 20);
    EXPECT_LT(longest, std::chrono::milliseconds(100));
}

TEST_F(CurlHttpClientTest, ALongReplyIsCutAtTheCapAndLogged) {
    server_.reply("/notice", std::string(5 * 1024 * 1024, 'n'));
    HttpResponse r = fetch(client_, client_.get(server_.base() + "/notice"));
    EXPECT_FALSE(r.transportError) << r.error;
    EXPECT_EQ(r.status, 200);
    // The cap is 1 MiB, 1048576 bytes, of the 5 MiB sent. A cut reply still counts as a success,
    // with its status kept and only the log telling of the loss.
    EXPECT_EQ(r.body.size(), 1024u * 1024u);
    EXPECT_TRUE(engine_.log().contains("reply cut at 1048576 bytes"));
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    // Two well-formed URLs with other schemes and one string that is no URL; each must complete
    // with an error text instead of staying pending.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        HttpResponse r = fetch(client_, client_.get(url));
        EXPECT_TRUE(r.transportError) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
}

TEST_F(CurlHttpClientTest, RequestsInFlightCompleteEachOnItsOwn) {
    server_.hang("/slow");
    server_.reply("/fast", "quick");
    auto slow = client_.get(server_.base() + "/slow");
    auto fast = client_.get(server_.base() + "/fast");
    // The fast reply has to come before the slow request's own 0.4 s runs out, or the checks below
    // would find both finished.
    pollUntilDone(client_, fast);
    EXPECT_EQ(fast.result().body, "quick");
    EXPECT_FALSE(slow.isDone());
    EXPECT_EQ(client_.inFlight(), 1u);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientWithTransfersInFlightIsSafe) {
    server_.hang("/slow");
    // The lambda destroys the client on return while the operation lives on in the test. The few
    // polls get the transfer under way first.
    auto op = [&] {
        CurlHttpClient client(engine_.log(), quick());
        auto pending = client.get(server_.base() + "/slow");
        for (int i = 0; i < 5; ++i) client.poll();
        return pending;
    }();
    // The operation is left pending: destroying the client does not complete it, so code awaiting
    // it gets no reply.
    EXPECT_FALSE(op.isDone());
}

// The engine polls the client it provides once a frame: a routine awaiting a
// request resumes in a frame, and frames go on while the request is out.
struct Asker : engine::Component {
    // Takes the URL by value so that the coroutine keeps its own copy; the caller's temporary is
    // gone by the time the routine resumes.
    engine::Routine ask(std::string url) {
        auto* http = engine().findService<engine::HttpClient>();
        engine::AsyncOperation<HttpResponse> request = http->get(url);
        HttpResponse reply = co_await request;
        body = reply.body;
        answeredInFrame = engine().time().frameCount();
    }
    std::string body;
    std::uint64_t answeredInFrame = 0;
};

TEST_F(CurlHttpClientTest, TheEnginesFramePollsTheProvidedClient) {
    server_.reply("/notice", "from the frame");
    // The client must be provided before the routine starts, since ask() looks the service up and
    // uses it without a null check.
    engine_.provide<engine::HttpClient>(std::make_unique<CurlHttpClient>(engine_.log(), quick()));
    auto& asker = scene().createObject("asker").addComponent<Asker>();
    engine::startRoutine(asker, asker.ask(server_.base() + "/notice"));
    auto until = Clock::now() + std::chrono::seconds(10);
    while (asker.body.empty() && Clock::now() < until) {
        // Nothing here calls poll(), so the reply can only arrive through the engine's frame.
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(asker.body, "from the frame");
    // An answer after frame 1 shows that frames went on while the request was out.
    EXPECT_GT(asker.answeredInFrame, 1u);
}

TEST(CurlHttpClientSettings, TimeOutsAreSecondsAboveZero) {
    engine::Settings s;
    CurlHttpClient::declareSettings(s);
    CurlHttpClient::Options o = CurlHttpClient::optionsFrom(s);
    // With nothing set, the declared defaults apply: 5 s to connect, 15 s in all.
    EXPECT_EQ(o.connectTimeoutSeconds, 5.0);
    EXPECT_EQ(o.timeoutSeconds, 15.0);
    EXPECT_EQ(o.maxBodyBytes, 1024u * 1024u);
    s.set(CurlHttpClient::kTimeoutSetting, "0.25", engine::Settings::Source::Flag);
    EXPECT_EQ(CurlHttpClient::optionsFrom(s).timeoutSeconds, 0.25);
    // Zero, negative, empty and non-numeric text, a number with a unit, and "nan" and "inf", which
    // common number parsers accept. The other time-out stays at a valid 0.25, so only this setting
    // can be refused.
    for (const char* bad : {"0", "-1", "", "ten", "5s", "nan", "inf"}) {
        s.set(CurlHttpClient::kConnectTimeoutSetting, bad, engine::Settings::Source::Flag);
        try {
            CurlHttpClient::optionsFrom(s);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const engine::SettingsError& e) {
            // The message must name the setting, so that a user can tell which one to correct.
            EXPECT_NE(std::string(e.what()).find("http-connect-timeout"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
