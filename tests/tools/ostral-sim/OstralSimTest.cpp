/*
 * Runs the built ostral-sim program as a child process and judges it from outside, by its exit
 * status, its JSON report on stdout and its messages on stderr. The fixture writes a small set of
 * stage data into a temporary folder, and a test that needs another battle overwrites that data
 * before it starts the program. The tests on shared and killed profiles run many battles against
 * one database, then open it in this process to compare what was saved with what was reported.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Preferences.h"
#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/StageData.h"

namespace {

using testsupport::StageData;

// The arguments are pasted into a shell command as they are. Dropping stderr leaves the report
// alone in the output, ready for the JSON parser.
testsupport::CommandResult Sim(const std::string& args) {
    return testsupport::RunCommand(std::string(OSTRAL_BINARY_DIR) + "/tools/ostral-sim/ostral-sim " + args +
                                   " 2>/dev/null");
}

// The folder is declared before the stage data because members are built in declaration order and
// the data's constructor takes the folder's path.
class OstralSimTest : public ::testing::Test {
protected:
    OstralSimTest() : data_(dir_.path()) {
        data_.Stages({StageData::Header(1), StageData::Header(2)});
        data_.Scenario(1, {StageData::Entry(2.0f, "02002", 3.0f, 4), StageData::Entry(40.0f, "R", 0.0f, 1)});
    }
    std::string Args(const std::string& more) { return "--assets " + dir_.path().string() + " --json " + more; }
    testsupport::TempDir dir_;
    StageData data_;
};

TEST_F(OstralSimTest, PlaysABattleToItsEndAndReportsIt) {
    std::ofstream(dir_ / "script.txt") << "# summon two squires, then level up and rush\n"
                                          "6 summon 01002\n"
                                          "12 tap 1\n"
                                          "30 repeat 3 1.0 levelup\n"
                                          "50 rush\n"
                                          "55 drag 900 300\n";
    auto r = Sim(Args("--stage 1 --seed 5 --script " + (dir_ / "script.txt").string()));
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(j["seed"], 5);
    EXPECT_EQ(j["isEpilogue"], true);
    // The enemies' rush meets two squires: the battle ends with a base down.
    const double elapsed = j["elapsed"].get<double>();
    EXPECT_LT(elapsed, 181.0);
    // The first frame is at time 0 and 30 frames make a second, so elapsed is (frames - 1) / 30. A
    // battle of 2401 frames reports 80.0 s, and lround(2400) + 1 gives 2401 back; rounding keeps a
    // tiny float error from costing a frame.
    EXPECT_EQ(j["frames"].get<int>(), static_cast<int>(std::lround(elapsed * 30.0)) + 1);
    EXPECT_EQ(j["outcome"], "loss");
    EXPECT_EQ(j["playerLife"], 0.0);
    // A loss is worth a tenth of the destroy points in whole numbers, so 57 gives 5; the time
    // bonus below is reported but not applied.
    EXPECT_EQ(j["expPoint"], j["destroyPoint"].get<int>() / 10);
    EXPECT_EQ(j["timeBonus"], elapsed <= 61.0 ? 1 : elapsed <= 121.0 ? 3 : 6);
    // 20 per second from 0, minus two summons of 100; one level bought.
    EXPECT_EQ(j["summonPointIndex"], 1);
    EXPECT_EQ(j["maxSummonPoint"], 2000.0);
    EXPECT_EQ(j["profile"]["accScoreGained"], j["expPoint"]);
    EXPECT_EQ(j["profile"]["maxPlayStageNo"], 1);
    EXPECT_TRUE(j["profile"]["releasedUnit"].is_null());
    // The script's lines give one summon, one tap, three levelups (each turn of the repeat
    // counts), one rush and one drag, which makes 7.
    EXPECT_EQ(j["scriptActions"], 7);
    // The same seed replays the same battle.
    EXPECT_EQ(Sim(Args("--stage 1 --seed 5 --script " + (dir_ / "script.txt").string())).out, r.out);
}

TEST_F(OstralSimTest, StopsAfterTheFramesAsked) {
    auto r = Sim(Args("--stage 1 --frames 90"));
    ASSERT_EQ(r.status, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frames"], 90);
    EXPECT_EQ(j["isEpilogue"], false);
    EXPECT_NEAR(j["elapsed"].get<double>(), 89.0 / 30.0, 1e-4);
}

TEST_F(OstralSimTest, BenchAddsTimingsAndLeavesTheReportAsItIs) {
    auto plain = nlohmann::json::parse(Sim(Args("--stage 1 --seed 3 --frames 300")).out);
    auto r = Sim(Args("--stage 1 --seed 3 --frames 300 --bench"));
    ASSERT_EQ(r.status, 0);
    auto timed = nlohmann::json::parse(r.out);
    ASSERT_TRUE(timed.contains("bench")) << r.out;
    const auto bench = timed["bench"];
    EXPECT_GT(bench["wallSeconds"].get<double>(), 0.0);
    // The battle time played over the wall time it took.
    EXPECT_NEAR(bench["xRealtime"].get<double>(), timed["elapsed"].get<double>() / bench["wallSeconds"].get<double>(),
                1e-6 * bench["xRealtime"].get<double>());
    EXPECT_NEAR(bench["microsecondsPerFrame"].get<double>(), bench["wallSeconds"].get<double>() * 1e6 / 300.0, 1e-6);
    // With the timings taken out, the two reports are compared as whole objects, which needs the
    // same seed and frame count in both runs.
    timed.erase("bench");
    EXPECT_EQ(timed, plain);
}

TEST_F(OstralSimTest, MissingScenarioIsAnErrorNamingIt) {
    // Past the shipped stages: a header of our own, no scenario anywhere.
    std::vector<nlohmann::json> headers;
    // Headers 1 to 150 make stage 150 a known stage that lacks just its scenario, while stage 151
    // lacks even a header. Both end with status 1.
    for (int i = 1; i <= 150; ++i) headers.push_back(StageData::Header(i));
    data_.Stages(headers);
    auto r = Sim(Args("--stage 150"));
    EXPECT_EQ(r.status, 1);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_NE(j.value("error", std::string()).find("Data/00150"), std::string::npos) << r.out;
    EXPECT_EQ(Sim(Args("--stage 151")).status, 1);
}

TEST_F(OstralSimTest, BadScriptIsRefused) {
    std::ofstream(dir_ / "bad.txt") << "5 summon 01002\n7 dance\n";
    auto r = Sim(Args("--stage 1 --script " + (dir_ / "bad.txt").string()));
    EXPECT_EQ(r.status, 2);
}

}  // namespace

namespace {

TEST_F(OstralSimTest, BotsPlayTheBattleAndTheReportTellsTheOutcome) {
    // A weak boss and a single early enemy: a bot that rushes wins, one that
    // never does holds out to a draw.
    data_.Stages({StageData::Header(1, 1, "01001", 300.0f), StageData::Header(2)});
    data_.Scenario(1, {StageData::Entry(2.0f, "02002", 3.0f, 1)});
    auto win = nlohmann::json::parse(Sim(Args("--stage 1 --bot rusher")).out);
    EXPECT_EQ(win["outcome"], "win");
    EXPECT_EQ(win["bossLife"], 0.0);
    EXPECT_EQ(win["bot"]["name"], "rusher");
    EXPECT_GT(win["bot"]["summons"].get<int>(), 0);
    EXPECT_GT(win["bot"]["rushes"].get<int>(), 0);
    const int bonus = win["timeBonus"].get<int>();
    // A win multiplies: a bonus of 3 and 40 destroy points give 3 * (40 + 100) = 420. The
    // accumulated score equals it because this is the profile's first battle.
    EXPECT_EQ(win["expPoint"], bonus * (win["destroyPoint"].get<int>() + 100));
    EXPECT_EQ(win["profile"]["accScore"], win["expPoint"]);
    EXPECT_EQ(win["profile"]["maxPlayStageNo"], 2);
    EXPECT_EQ(win["profile"]["releasedUnit"], "01003");  // the shipped release list's first entry
    EXPECT_EQ(win["upload"]["vdCd"], "1");
    EXPECT_EQ(win["upload"]["score"], std::to_string(win["expPoint"].get<int>()));
    EXPECT_EQ(win["upload"]["stgNo"], "1");

    auto draw = nlohmann::json::parse(Sim(Args("--stage 1 --bot turtle")).out);
    EXPECT_EQ(draw["outcome"], "draw");
    EXPECT_EQ(draw["bot"]["rushes"], 0);
    // A draw is worth a fifth in whole numbers, 43 giving 8, without the time bonus.
    EXPECT_EQ(draw["expPoint"], draw["destroyPoint"].get<int>() / 5);
    EXPECT_EQ(draw["profile"]["maxPlayStageNo"], 1);

    EXPECT_EQ(Sim(Args("--stage 1 --bot nobody")).status, 2);
}

}  // namespace

namespace {

const std::string kSim = std::string(OSTRAL_BINARY_DIR) + "/tools/ostral-sim/ostral-sim";

// What ostral-sim writes on stderr, and its status.
testsupport::CommandResult SimErrors(const std::string& args, const std::string& env = "") {
    // The order of the redirections matters: stderr is first pointed at the captured output, and
    // then stdout alone goes to /dev/null. The other way round both would be lost. The inherited
    // key is unset first, so a case sees the variable just when its env text sets it.
    return testsupport::RunCommand("env -u OSTRAL_DATA_KEY " + env + " " + kSim + " " + args + " 2>&1 >/dev/null");
}

TEST_F(OstralSimTest, BadArgumentsAreStatusTwoWithAMessage) {
    struct Case {
        std::string args;
        std::string message;
        std::string env = "";
    };
    // An empty key counts as a key that was given, both on the command line and in the
    // environment, so it is refused for its length instead of being ignored.
    const Case cases[] = {
        {"--stage 1 --frames -1", "--frames: Value -1 not in range"},
        {"--stage 1 --frames 1e12", "--frames"},
        {"--stage 1 --seed -1", "--seed"},
        {"--stage 0", "--stage"},
        {"--stage 1 --place 4", "--place"},
        {"--stage 1 --bot nobody", "--bot"},
        {"--stage 1 --log-level loud", "--log-level"},
        {"--json", "--stage is required"},
        {"--stage 1 --no-such-flag", "--no-such-flag"},
        {"--stage 1 --data-key short",
         "setting 'data-key' (from --data-key): the data key must be 32 ASCII characters"},
        {"--stage 1 --data-key ''", "the data key must be 32 ASCII characters, not 0"},
        {"--stage 1", "setting 'data-key' (from OSTRAL_DATA_KEY)", "OSTRAL_DATA_KEY="},
        {"--stage 1 --script " + (dir_ / "none.txt").string(), "none.txt"},
        {"--stage 1 --script " + dir_.path().string(),
         "cannot read script " + dir_.path().string() + ": not a regular file"},
        {"--stage 1 --script /dev/zero", "cannot read script /dev/zero: not a regular file"},
    };
    for (const auto& c : cases) {
        auto r = SimErrors(Args(c.args), c.env);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST_F(OstralSimTest, AProfileThatCannotBeUsedIsStatusOneAndADamagedOneIsMovedAside) {
    std::filesystem::create_directories(dir_ / "folder.db");
    auto r = SimErrors(Args("--stage 1 --frames 5 --profile " + (dir_ / "folder.db").string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("not a regular file"), std::string::npos) << r.out;

    const auto other = dir_ / "other.db";
    ASSERT_EQ(std::system(("sqlite3 " + other.string() + " 'CREATE TABLE users(name TEXT)'").c_str()), 0);
    r = SimErrors(Args("--stage 1 --frames 5 --profile " + other.string()));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("a database of another program"), std::string::npos) << r.out;

    const auto damaged = dir_ / "damaged.db";
    // This text has no SQLite header, so the file is no database at all, unlike the two refused
    // above. The run moves it aside and still ends with status 0.
    std::ofstream(damaged) << std::string(3000, '#');
    r = SimErrors(Args("--stage 1 --frames 5 --log-level warn --profile " + damaged.string()));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("the damaged file is kept as " + damaged.string() + ".damaged-"), std::string::npos) << r.out;
}

TEST_F(OstralSimTest, HelpListsEveryBot) {
    auto r = testsupport::RunCommand(kSim + " --help");
    EXPECT_EQ(r.status, 0);
    for (const char* bot : {"basic", "rusher", "steady", "turtle"})
        EXPECT_NE(r.out.find(bot), std::string::npos) << bot;
}

// Two simulators on one profile: the second waits for the first's writes
// (the busy timeout) instead of failing or aborting.
TEST_F(OstralSimTest, TwoSimulatorsOnOneProfileBothFinish) {
    const std::string one = kSim + " " + Args("--stage 1 --bot rusher --profile " + (dir_ / "shared.db").string());
    const std::string cmd =
        one + " >/dev/null 2>&1 & a=$!; " + one + " >/dev/null 2>&1 & b=$!; wait $a; echo $?; wait $b; echo $?";
    for (int round = 0; round < 15; ++round) {
        // The single quotes keep the outer shell from expanding $!, $a and $b, which belong to the
        // inner one. The battles write to /dev/null, so the output is just the two exit statuses.
        auto r = testsupport::RunCommand("sh -c '" + cmd + "'");
        EXPECT_EQ(r.out, "0\n0\n") << "round " << round;
    }
    engine::Preferences profile(dir_ / "shared.db");
    EXPECT_TRUE(profile.damagedCopy().empty());
    EXPECT_GE(profile.getInt("battlenumoftimes"), 15);
}

// Battles on one profile killed with SIGKILL at random moments, most of them
// near the end of the battle where the profile is written. After each kill
// the profile must pass SQLite's integrity check, hold every battle whose
// report was printed, and count no battle without its score and defeat.
TEST_F(OstralSimTest, KilledBattlesNeverLoseOrTearTheProfile) {
    const auto profile = dir_ / "kill.db";
    const std::vector<std::string> args = {
        kSim,        "--stage",       "1", "--bot", "turtle", "--seed", "3", "--json", "--assets", dir_.path().string(),
        "--profile", profile.string()};
    // One battle run whole: its score (the same every time: a draw whose
    // play does not depend on the profile) and its wall time.
    auto run = [&](double killAfter, bool& acknowledged) {
        // A negative killAfter lets the battle run to its end. The program is started with fork
        // and execv, without a shell between, so that pid is the simulator itself and SIGKILL hits
        // it directly.
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            close(fds[0]);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
            // copied from the test process, which exit would run and flush a second time.
            _exit(127);
        }
        // While the parent holds a write end open, the read loop below would never see the end of
        // the output.
        close(fds[1]);
        if (killAfter >= 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(killAfter));
            kill(pid, SIGKILL);
        }
        int status = 0;
        // The output is read after the child has ended, so the report must fit into the pipe's
        // buffer; a larger one would block the child in write and this wait with it.
        waitpid(pid, &status, 0);
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        close(fds[0]);
        // Printed whole (the report ends with its newline): the battle was
        // over and saved before the kill.
        acknowledged = !out.empty() && out.back() == '\n';
        return out;
    };
    bool ack = false;
    const auto started = std::chrono::steady_clock::now();
    const auto whole = nlohmann::json::parse(run(-1.0, ack));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const int score = whole["expPoint"].get<int>();
    ASSERT_EQ(whole["outcome"], "draw");
    // With a score of 0 the comparison of accscore below would hold for any number of battles and
    // prove nothing.
    ASSERT_GT(score, 0);

    std::mt19937 rng(20270104);
    int acknowledged = 1, integrityFailures = 0, lostBattles = 0, tornResults = 0, rounds = 0;
    // Where the kills landed: before the battle was saved, after it was
    // saved but before its report was printed, or after the report.
    int killedUnsaved = 0, killedUnreported = 0, reported = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (; rounds < 100 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        // One round in three is killed anywhere in the battle, the other two near its end. With a
        // wall time of 2 s those fall between 1.4 and 2.4 s, so some battles finish before the
        // kill.
        const double at = rounds % 3 == 0 ? std::uniform_real_distribution<double>(0.0, wall)(rng)
                                          : std::uniform_real_distribution<double>(0.7 * wall, 1.2 * wall)(rng);
        run(at, ack);
        if (ack) ++acknowledged;
        // The check runs before Preferences opens the file, because opening may move a damaged
        // database aside and leave a fresh one to be checked.
        auto check = testsupport::RunCommand("sqlite3 " + profile.string() + " 'PRAGMA integrity_check'");
        if (check.out != "ok\n") ++integrityFailures;
        int battles = 0;
        bool torn = false;
        {
            engine::Preferences p(profile);
            battles = p.getInt("battlenumoftimes");
            // Every battle is the same draw, so the three values are tied together: with a score
            // of 8, three battles must show 3 defeats and an accumulated 24. Any other mix means
            // that part of a result was saved.
            torn = p.getInt("defeatnumoftimes") != battles || p.getInt("accscore") != battles * score;
        }
        if (battles < acknowledged) ++lostBattles;
        // With 4 battles acknowledged, a kill without a report that leaves 5 in the profile came
        // after the save; one that leaves 4 came before it.
        if (ack)
            ++reported;
        else if (battles > acknowledged)
            ++killedUnreported;
        else
            ++killedUnsaved;
        // A battle saved just before its report was printed counts from here
        // on; a torn profile is started afresh, so each tear counts once.
        acknowledged = battles;
        if (torn) {
            ++tornResults;
            std::filesystem::remove(profile);
            acknowledged = 0;
        }
    }
    std::printf(
        "kill test: %d rounds, %d integrity failures, %d lost acknowledged battles, %d torn results; "
        "killed before the save %d, between the save and the report %d, reported %d\n",
        rounds, integrityFailures, lostBattles, tornResults, killedUnsaved, killedUnreported, reported);
    EXPECT_GE(rounds, 20);
    EXPECT_EQ(integrityFailures, 0);
    EXPECT_EQ(lostBattles, 0);
    EXPECT_EQ(tornResults, 0);
}

}  // namespace
