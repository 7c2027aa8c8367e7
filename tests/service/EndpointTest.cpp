// Every endpoint and reply case, through real HTTP, on both back ends.
#include <gtest/gtest.h>

#include <thread>

#include "service/BackendTest.h"

namespace servicetest {
namespace {

using service::GiftCode;
using service::Notice;

// Holds one running service for the whole test: SetUp starts it, and the tests reach it through
// start_, both over HTTP and straight through storage(). Seeding and checking by storage() beside
// the requests lets a test compare what was answered with what was stored.
class EndpointTest : public BackendTest {
protected:
    // A single-use code always gets exactly one use, so the uses argument counts only when
    // singleUse is false; std::nullopt there means no limit on uses. ASSERT_TRUE leaves only this
    // helper on failure, so the calling test runs on with the failure recorded.
    void addCode(const std::string& code, std::int64_t stones, bool singleUse = false,
                 std::optional<std::int64_t> uses = std::nullopt, std::string expires = "") {
        ASSERT_TRUE(start_->storage().addCode(GiftCode{
            code, stones, singleUse, singleUse ? std::optional<std::int64_t>(1) : uses, expires, false, 0, 0}));
    }
    // Turns a request that got no reply into a recorded failure and a text that matches no
    // expected body, so callers can compare without first testing the result, which must not be
    // dereferenced when empty.
    std::string body(const httplib::Result& r) {
        EXPECT_TRUE(r) << "no reply";
        return r ? r->body : "<no reply>";
    }

    LiveService* start_ = nullptr;
    void SetUp() override {
        BackendTest::SetUp();
        // A skip inside BackendTest::SetUp returns only from that function, so it has to be asked
        // for here before a service is started. GoogleTest then leaves out the test body, and the
        // null start_ is never dereferenced.
        if (!IsSkipped()) start_ = &start();
    }
};

// The same form is sent three times and only the stored flag changes between them, so the replies
// "OK", "9", "OK" must follow the flag as it stands at each request.
TEST_P(EndpointTest, EntrytermRegistersAndAnswersNineOnlyWhenSuspended) {
    auto& s = *start_;
    Fields form{{"appId", "ostral"}, {"tmnId", Terminal}};
    EXPECT_EQ(body(s.post("/entryterm", form)), "OK");
    auto t = s.storage().terminal(Terminal);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->suspended);
    EXPECT_GT(t->firstSeen, 0);

    s.storage().setSuspended(Terminal, true, 1);
    EXPECT_EQ(body(s.post("/entryterm", form)), "9");
    s.storage().setSuspended(Terminal, false, 1);
    EXPECT_EQ(body(s.post("/entryterm", form)), "OK");
}

// The reply is date, text and code joined by '|'. The two notices of language 1 differ in date,
// and the one of language 0 shares the newer date, so date alone cannot pick the right one.
TEST_P(EndpointTest, NoticeIsTheNewestActiveOfItsLanguage) {
    auto& s = *start_;
    // Having no notice is a valid answer of three empty fields, "||", and differs from the "0" of
    // a refused query.
    EXPECT_EQ(body(s.get("/notice?appId=ostral&langTp=0")), "||");
    addCode("WELCOME", 5);
    s.storage().addNotice(Notice{0, 1, "2027-01-01 00:00:00", "Old news", "", 0, false});
    std::int64_t newer = s.storage().addNotice(Notice{0, 1, "2027-01-04 00:00:00", "Welcome!", "WELCOME", 0, false});
    s.storage().addNotice(Notice{0, 0, "2027-01-04 00:00:00", "ようこそ", "", 0, false});

    EXPECT_EQ(body(s.get("/notice?appId=ostral&langTp=1")), "2027-01-04 00:00:00|Welcome!|WELCOME");
    EXPECT_EQ(body(s.get("/notice?appId=ostral&langTp=0")), "2027-01-04 00:00:00|ようこそ|");
    // The id returned by addNotice is needed here. With the newer notice retired, the older one of
    // the same language comes back, and its empty code leaves the reply ending in '|'.
    ASSERT_TRUE(s.storage().retireNotice(newer));
    EXPECT_EQ(body(s.get("/notice?appId=ostral&langTp=1")), "2027-01-01 00:00:00|Old news|");
}

TEST_P(EndpointTest, NoticeIsReadAgainOnlyAfterTheCacheTimeToLive) {
    service::ServiceOptions options;
    options.noticeCacheMs = 300;
    // A service of its own on the same database, because the cache time is an option given at
    // construction.
    LiveService cached(database().db(), options);
    // This first read puts the empty answer in the cache. The notice added next stays unseen as
    // long as the following request comes within 300 ms of it.
    EXPECT_EQ(body(cached.get("/notice?appId=ostral&langTp=1")), "||");
    cached.storage().addNotice(Notice{0, 1, "s1", "New", "", 0, false});
    EXPECT_EQ(body(cached.get("/notice?appId=ostral&langTp=1")), "||") << "served from memory";
    EXPECT_EQ(body(cached.get("/notice?appId=ostral&langTp=0")), "||");
    // 350 ms is longer than the 300 ms the cached answer lives, so the next request has to go to
    // the database.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_EQ(body(cached.get("/notice?appId=ostral&langTp=1")), "s1|New|");
}

TEST_P(EndpointTest, PresentGrantsOnceAndAnswersEachCase) {
    auto& s = *start_;
    addCode("GIFT5", 5);
    addCode("ONCE", 3, true);
    addCode("OLD", 2, false, std::nullopt, "2020-01-31");
    addCode("FUTURE", 2, false, std::nullopt, "2999-12-31");
    addCode("TWO", 1, false, 2);
    addCode("GONE", 1);
    ASSERT_TRUE(s.storage().revokeCode("GONE"));
    const std::string other = TerminalNo(1), third = TerminalNo(2);

    // The rows run in order and build on each other, so moving one changes the replies after it. A
    // grant answers "A" and the stones, "1" means this terminal already had the code, and "0"
    // refuses. ONCE shows which comes first: with its one use gone, another terminal gets "0", but
    // the terminal that took it still gets "1". TWO goes from 2 uses to 1 to 0, so the third
    // terminal gets "0".
    struct Case {
        std::string code, tmnId, reply;
    } cases[] = {
        {"GIFT5", Terminal, "A5"}, {"GIFT5", Terminal, "1"},   {"GIFT5", other, "A5"},    // once per terminal
        {"ONCE", Terminal, "A3"},  {"ONCE", other, "0"},       {"ONCE", Terminal, "1"},   // single use
        {"OLD", Terminal, "0"},    {"FUTURE", Terminal, "A2"},                            // expiry
        {"TWO", Terminal, "A1"},   {"TWO", other, "A1"},       {"TWO", third, "0"},       // uses
        {"GONE", Terminal, "0"},   {"NOSUCH", Terminal, "0"},  {"gift5", Terminal, "0"},  // revoked, unknown, case
    };
    for (const auto& c : cases)
        EXPECT_EQ(body(s.post("/present", Present(c.code, c.tmnId))), c.reply) << c.code << " for " << c.tmnId;
    // Three requests named GIFT5 but only two were granted; the repeat answered with "1" must not
    // be counted.
    EXPECT_EQ(s.storage().code("GIFT5")->redemptions, 2);
    EXPECT_EQ(s.storage().code("TWO")->usesLeft, 0);
}

TEST_P(EndpointTest, SuspendedTerminalGetsNoGift) {
    auto& s = *start_;
    addCode("GIFT5", 5);
    s.storage().setSuspended(Terminal, true, 1);
    EXPECT_EQ(body(s.post("/present", Present("GIFT5"))), "0");
    s.storage().setSuspended(Terminal, false, 1);
    // Getting "A5" rather than "1" shows that the refusal during the suspension left no redemption
    // behind for this terminal.
    EXPECT_EQ(body(s.post("/present", Present("GIFT5"))), "A5");
}

TEST_P(EndpointTest, ResultKeepsEveryField) {
    auto& s = *start_;
    // The six numbers all differ (2, 17, 585, 142, 1, 0), so two fields swapped on the way to the
    // database would fail the checks below.
    Fields form{{"appId", "ostral"}, {"tmnId", Terminal}, {"tmnTime", Time}, {"plcNo", "2"}, {"stgNo", "17"},
                {"score", "585"},    {"plyTime", "142"},  {"vdCd", "1"},     {"remStn", "0"}};
    EXPECT_EQ(body(s.post("/result", form)), "OK");
    auto results = s.storage().results("", 10);
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0];
    EXPECT_EQ(r.tmnId, Terminal);
    EXPECT_EQ(r.tmnTime, Time);
    EXPECT_EQ(r.plcNo, 2);
    EXPECT_EQ(r.stgNo, 17);
    EXPECT_EQ(r.score, 585);
    EXPECT_EQ(r.plyTime, 142);
    EXPECT_EQ(r.vdCd, 1);
    EXPECT_EQ(r.remStn, 0);
    // The figures are worked out from the single stored result: its vdCd of 1 counts as one win,
    // and its terminal as one player of that day.
    auto stages = s.storage().stageFigures();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].wins, 1);
    EXPECT_EQ(s.storage().playersPerDay().at(0).players, 1);
}

TEST_P(EndpointTest, WrongAppIdOrMalformedTerminalIsRefusedWithZero) {
    auto& s = *start_;
    addCode("GIFT5", 5);
    // Valid values for the other result fields, already encoded ('+' for the space, %3A for the
    // colon), so that only the app id or the terminal id can be the cause of a refusal.
    const std::string goodResult = "&tmnTime=2027-01-04+09%3A30%3A00&plcNo=1&stgNo=1&score=1&plyTime=1&vdCd=0&remStn=0";
    // The bodies are written out in encoded form because EncodeForm would escape the '%' of a
    // broken escape such as %zz and so make it valid.
    struct Case {
        std::string path, body;
    } cases[] = {
        {"/entryterm", "appId=other&tmnId=GGABCDEFGHJKLMNPQR"},
        {"/entryterm", "tmnId=GGABCDEFGHJKLMNPQR"},
        {"/entryterm", "appId=ostral&tmnId="},                    // no id made yet
        {"/entryterm", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQ0"},  // '0' is not an id character
        {"/entryterm", "appId=ostral&tmnId=ggABCDEFGHJKLMNPQR"},
        {"/entryterm", "appId=ostral&appId=ostral&tmnId=GGABCDEFGHJKLMNPQR"},  // repeated field
        {"/present", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQ&prsntCd=GIFT5&tmnTime=2027-01-04+09%3A30%3A00"},
        {"/present", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&prsntCd=GIFT5&tmnTime=yesterday"},
        {"/present", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&prsntCd=GIFT5"},
        {"/present", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&prsntCd=GIFT5&tmnTime=2027-13-04+09%3A30%3A00"},
        {"/present", "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&prsntCd=%zz&tmnTime=2027-01-04+09%3A30%3A00"},
        {"/result", "appId=ostral&tmnId=XX" + goodResult},
        {"/result", "appId=0str4l&tmnId=GGABCDEFGHJKLMNPQR" + goodResult},
    };
    for (const auto& c : cases) {
        auto r = s.postRaw(c.path, c.body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->body, "0") << c.path << " " << c.body;
        EXPECT_EQ(r->status, 400) << c.path << " " << c.body;
    }
    for (const char* query : {"?appId=x&langTp=0", "?langTp=0", "?appId=ostral&langTp=2", "?appId=ostral"})
        EXPECT_EQ(body(s.get(std::string("/notice") + query)), "0") << query;
    // Storage is looked at after all the requests, so a request that wrote something before it was
    // refused shows up here.
    EXPECT_FALSE(s.storage().terminal(Terminal)) << "a refused request registered its terminal";
    EXPECT_EQ(s.storage().code("GIFT5")->redemptions, 0);
    EXPECT_TRUE(s.storage().results("", 10).empty());
}

TEST_P(EndpointTest, ResultFieldsOutOfRangeAreRefused) {
    auto& s = *start_;
    Fields good{{"appId", "ostral"}, {"tmnId", Terminal}, {"tmnTime", Time}, {"plcNo", "1"}, {"stgNo", "1"},
                {"score", "1"},      {"plyTime", "1"},    {"vdCd", "1"},     {"remStn", "0"}};
    // Each pair replaces one field of the good form. 2147483648 is one above the largest signed
    // 32-bit value, while "1e3", "" and " 1" are not plain integers at all.
    std::pair<const char*, const char*> bad[] = {{"plcNo", "0"},          {"plcNo", "4"},    {"stgNo", "-1"},
                                                 {"score", "2147483648"}, {"plyTime", "-5"}, {"vdCd", "3"},
                                                 {"remStn", "1e3"},       {"score", ""},     {"vdCd", " 1"}};
    for (const auto& [name, value] : bad) {
        Fields form = good;
        for (auto& f : form)
            if (f.first == name) f.second = value;
        EXPECT_EQ(body(s.post("/result", form)), "0") << name << "=" << value;
    }
    EXPECT_TRUE(s.storage().results("", 10).empty());
    // The unchanged form is accepted, which proves that each refusal above came from the one
    // replaced field.
    EXPECT_EQ(body(s.post("/result", good)), "OK");
}

TEST_P(EndpointTest, PrivacyPageAtTheRootAndEndpointsOnlyUnderTheContext) {
    auto& s = *start_;
    // This client sends paths as they are, while s.get() puts the context in front. That is why
    // /notice gives 404 here and /health is found below.
    auto c = s.client();
    auto page = c->Get("/privacy_policy.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Privacy policy"), std::string::npos);
    EXPECT_EQ(c->Get("/notice?appId=ostral&langTp=0")->status, 404);
    EXPECT_EQ(c->Get((s.context() + "/present").c_str())->status, 404) << "a GET must not reach a form endpoint";
    EXPECT_EQ(s.get("/health")->body, "OK");
}

TEST_P(EndpointTest, BodyOverTheLimitIsRefused) {
    auto& s = *start_;
    addCode("GIFT5", 5);
    // The fields before the padding make a complete, valid redeem. A service that used the first
    // part of a cut-off body would grant the gift, which the redemption count of 0 rules out.
    std::string huge = "appId=ostral&tmnId=GGABCDEFGHJKLMNPQR&prsntCd=GIFT5&tmnTime=2027-01-04+09%3A30%3A00&pad=" +
                       std::string(17 * 1024, 'x');
    auto r = s.postRaw("/present", huge);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    EXPECT_EQ(r->body, "0");
    EXPECT_EQ(s.storage().code("GIFT5")->redemptions, 0);
}

// TEST_P only defines the tests; without an instantiation for the back ends none of them would
// run.
INSTANTIATE_BACKENDS(EndpointTest);

}  // namespace
}  // namespace servicetest
