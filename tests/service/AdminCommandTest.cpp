// The admin command line on both back ends: the forms scripts rely on, text and JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "service/BackendTest.h"
#include "service/ServiceProcess.h"
#include "support/Command.h"

namespace servicetest {
namespace {

// Drives the admin executable as a child process on the test's own database and checks exit
// statuses, text and JSON. The first test alternates between admin commands and a live service on
// the same database, so what one side writes must show up through the other. The second feeds in
// commands that must fail and then checks that the stored codes did not change. Both share state
// through the database alone, so the order of steps matters.
class AdminCommandTest : public BackendTest {
protected:
    // Runs an admin command; its output is stdout, with stderr too when asked.
    testsupport::CommandResult admin(const std::string& args, bool withErrors = true) {
        // The shell parses this string, so arguments with spaces or a '|' need their own single
        // quotes, as in --text 'a|b'.
        return testsupport::RunCommand(ServiceProcess::Executable() + " admin --db '" + database().db() + "' " + args +
                                       (withErrors ? " 2>&1" : ""));
    }
    // Leaves stderr out so that a stray message cannot spoil the JSON. With exceptions off,
    // unparsable output yields a discarded value instead of throwing.
    nlohmann::json adminJson(const std::string& args) {
        auto r = admin("--json " + args, false);
        EXPECT_EQ(r.status, 0) << args << ": " << r.out;
        return nlohmann::json::parse(r.out, nullptr, false);
    }
};

TEST_P(AdminCommandTest, ManagesCodesNoticesAndTerminalsThatTheServiceThenServes) {
    auto added = admin("code add WELCOME --stones 5 --per-terminal --uses 100 --expires 2999-12-31");
    EXPECT_EQ(added.status, 0) << added.out;
    EXPECT_EQ(admin("code add ONCE --stones 2 --single-use").status, 0);
    EXPECT_EQ(admin("notice add --lang 1 --stamp 2027-01-04 --text 'Welcome, captain!' --code WELCOME").status, 0);
    EXPECT_EQ(admin("terminal suspend XXBBBBBBBBBBBBBBBB").status, 0);

    auto codes = adminJson("code list");
    ASSERT_EQ(codes.size(), 2u) << codes.dump();
    // WELCOME was added first yet is expected at index 1, so the list does not follow the order of
    // adding.
    EXPECT_EQ(codes[1]["code"], "WELCOME");
    EXPECT_EQ(codes[1]["usesLeft"], 100);
    EXPECT_EQ(codes[1]["expires"], "2999-12-31");
    EXPECT_EQ(codes[0]["kind"], "single-use");
    auto notices = adminJson("notice list");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["text"], "Welcome, captain!");
    EXPECT_EQ(notices[0]["current"], true);

    {
        // The block ends this service before the admin commands below read what its requests
        // stored.
        LiveService s(database().db());
        EXPECT_EQ(s.get("/notice?appId=ostral&langTp=1")->body, "2027-01-04|Welcome, captain!|WELCOME");
        EXPECT_EQ(s.post("/present", Present("WELCOME"))->body, "A5");
        EXPECT_EQ(s.post("/entryterm", {{"appId", "ostral"}, {"tmnId", "XXBBBBBBBBBBBBBBBB"}})->body, "9");
        EXPECT_EQ(s.post("/result", {{"appId", "ostral"},
                                     {"tmnId", Terminal},
                                     {"tmnTime", Time},
                                     {"plcNo", "1"},
                                     {"stgNo", "4"},
                                     {"score", "300"},
                                     {"plyTime", "90"},
                                     {"vdCd", "1"},
                                     {"remStn", "0"}})
                      ->body,
                  "OK");
    }
    EXPECT_EQ(admin("terminal lift XXBBBBBBBBBBBBBBBB").status, 0);
    EXPECT_EQ(adminJson("terminal show XXBBBBBBBBBBBBBBBB")["suspended"], false);
    auto shown = adminJson("terminal show " + std::string(Terminal));
    EXPECT_EQ(shown["redemptions"], 1);
    EXPECT_EQ(shown["results"], 1);
    // One redemption by one terminal: 100 - 1 = 99.
    EXPECT_EQ(adminJson("code list")[1]["usesLeft"], 99);
    EXPECT_EQ(adminJson("result list")[0]["score"], 300);
    auto stats = adminJson("stats");
    EXPECT_EQ(stats["days"][0]["players"], 1);
    EXPECT_EQ(stats["stages"][0]["stgNo"], 4);
    // The single posted result counts as a win, so the rate is 1 / 1.
    EXPECT_EQ(stats["stages"][0]["winRate"], 1.0);

    auto text = admin("code list");
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("WELCOME"), std::string::npos);
    EXPECT_NE(text.out.find("per-terminal"), std::string::npos);

    EXPECT_EQ(admin("code revoke WELCOME").status, 0);
    // The database started empty, so the one notice added above is expected to have number 1.
    EXPECT_EQ(admin("notice retire 1").status, 0);
    {
        LiveService s(database().db());
        // Uses a fresh terminal, GGAAAAAAAAAAAADAAA, because the code is per-terminal and the
        // default one has already redeemed it; the refusal must therefore come from the
        // revocation.
        EXPECT_EQ(s.post("/present", Present("WELCOME", TerminalNo(3)))->body, "0");
        // Stamp, text and code are all empty, leaving just the two separators.
        EXPECT_EQ(s.get("/notice?appId=ostral&langTp=1")->body, "||");
    }
}

TEST_P(AdminCommandTest, RefusesWhatCannotBeDone) {
    // Must come first: the first refused command relies on ONCE already existing.
    EXPECT_EQ(admin("code add ONCE --stones 2 --single-use").status, 0);
    const char* refused[] = {
        "code add ONCE --stones 2",                     // exists
        "code add 'BAD CODE' --stones 2",               // characters
        "code add X --stones 2 --expires 31-12-2999",   // date form
        "code add Y --stones 2 --single-use --uses 5",  // one use only
        "code revoke NOSUCH",
        "notice add --lang 0 --stamp s --text 'a|b'",  // '|' splits the reply
        "notice add --lang 0 --stamp s --text t --code NOSUCH",
        "notice retire 42",
        "terminal suspend 'not an id'",
        "terminal show GGABCDEFGHJKLMNPQR",
    };
    for (const char* args : refused) EXPECT_EQ(admin(args).status, 1) << args;
    // Here any failing status will do, while the loop above insists on exactly 1.
    EXPECT_NE(admin("code add Z --stones 2 --single-use --per-terminal").status, 0);
    EXPECT_NE(admin("notice add --lang 2 --stamp s --text t").status, 0);
    // Still just ONCE, so no refused code was stored.
    EXPECT_EQ(adminJson("code list").size(), 1u);
}

// Runs both tests once on SQLite and once on PostgreSQL; a back end without a database is skipped
// in SetUp.
INSTANTIATE_BACKENDS(AdminCommandTest);

}  // namespace
}  // namespace servicetest
