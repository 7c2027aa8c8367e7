// The fail-rate limits and concurrent redeems, on both back ends.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "service/BackendTest.h"

namespace servicetest {
namespace {

// The tests start their services themselves, since the fail limits are options that must be set
// before the start.
class RedeemLimitTest : public BackendTest {
protected:
    // Each code gives 4 stones, so a grant answers "A4" throughout these tests.
    void addCode(LiveService& s, const std::string& code, bool singleUse) {
        EXPECT_TRUE(s.storage().addCode(service::GiftCode{
            code, 4, singleUse, singleUse ? std::optional<std::int64_t>(1) : std::nullopt, "", false, 0, 0}));
    }
    // A service with these fail limits and a good per-terminal code "GOOD".
    LiveService& startWithLimits(int terminal, int address) {
        service::ServiceOptions options = LiveService::Uncached();
        options.failLimitTerminal = terminal;
        options.failLimitAddress = address;
        LiveService& s = start(options);
        addCode(s, "GOOD", false);
        return s;
    }
};

// The address limit of 100 is out of reach here, which leaves the terminal limit of 3 as the one
// that acts.
TEST_P(RedeemLimitTest, TooManyUnknownCodesFromATerminalRefuseItsCodesUnread) {
    auto& s = startWithLimits(3, 100);
    addCode(s, "USED", true);
    // Another terminal takes the only use, so for the terminal under test "USED" is a known code
    // with nothing left.
    ASSERT_EQ(s.post("/present", Present("USED", TerminalNo(9)))->body, "A4");
    // A known code that is used up is not a guess: it does not count.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.post("/present", Present("USED"))->body, "0");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.post("/present", Present("GUESS" + std::to_string(i)))->body, "0");
    // Three guesses have reached the limit of 3. The body is "0" as for a wrong code, so the
    // status 429 is what tells the two apart.
    auto limited = s.post("/present", Present("GOOD"));
    EXPECT_EQ(limited->body, "0") << "a good code after the limit is refused without being looked up";
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(s.storage().code("GOOD")->redemptions, 0);
    EXPECT_EQ(s.post("/present", Present("GOOD", TerminalNo(1)))->body, "A4") << "other terminals are not limited";
}

// Four terminals guess once each, far below the terminal limit of 100, but together they reach the
// address limit of 4, as all requests come from the same machine. The fifth terminal has guessed
// nothing and is refused all the same.
TEST_P(RedeemLimitTest, TooManyUnknownCodesFromAnAddressRefuseEveryTerminalThere) {
    auto& s = startWithLimits(100, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.post("/present", Present("GUESS", TerminalNo(i)))->body, "0");
    auto limited = s.post("/present", Present("GOOD", TerminalNo(50)));
    EXPECT_EQ(limited->body, "0");
    EXPECT_EQ(limited->status, 429);
}

// Sends 200 redeems at once for each case and compares the count of every reply, so one grant too
// many or one lost request fails the test.
TEST_P(RedeemLimitTest, ConcurrentRedeemsNeverGrantMoreThanTheCodeAllows) {
    auto& s = start();
    addCode(s, "ONCE", true);
    addCode(s, "EACH", false);
    struct Case {
        const char* code;
        bool sameTerminal;
        std::map<std::string, int> expected;  // reply -> count among the 200
    } cases[] = {
        {"ONCE", false, {{"A4", 1}, {"0", 199}}},  // 200 terminals race for one use
        {"EACH", true, {{"A4", 1}, {"1", 199}}},   // one terminal sends 200 at once
    };
    for (const auto& c : cases) {
        std::mutex mutex;
        std::map<std::string, int> replies;
        std::string winner;
        std::vector<std::thread> threads;
        std::atomic<int> ready{0};
        for (int i = 0; i < 200; ++i) {
            // i is captured by value because it changes as the loop goes on. The other captures
            // are references, valid because all threads are joined before the case ends.
            threads.emplace_back([&, i] {
                std::string tmnId = c.sameTerminal ? std::string(Terminal) : TerminalNo(i);
                auto client = s.client();
                std::string body = EncodeForm(Present(c.code, tmnId));
                // Each thread prepares its client and body first and then waits until all 200 are
                // ready, so the requests really overlap.
                ready++;
                while (ready < 200) std::this_thread::yield();
                auto r = client->Post((s.context() + "/present").c_str(), body, "application/x-www-form-urlencoded");
                // Taken after the request, so the lock guards replies and winner without putting
                // the redeems in a queue.
                std::lock_guard lock(mutex);
                // A failed request becomes a key of its own, so the comparison fails and prints
                // the error.
                replies[r ? r->body : "no reply: " + httplib::to_string(r.error())]++;
                if (r && r->body[0] == 'A') winner = tmnId;
            });
        }
        for (auto& t : threads) t.join();
        EXPECT_EQ(replies, c.expected) << c.code;
        ASSERT_FALSE(winner.empty());
        // The winner gets "1" even for the code whose single use is gone, and this repeat must
        // leave the redemption count at 1.
        EXPECT_EQ(s.post("/present", Present(c.code, winner))->body, "1") << "the winner again";
        EXPECT_EQ(s.storage().code(c.code)->redemptions, 1);
    }
}

INSTANTIATE_BACKENDS(RedeemLimitTest);

}  // namespace
}  // namespace servicetest
