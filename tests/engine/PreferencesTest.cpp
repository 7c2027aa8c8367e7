/*
 * Exercises engine::Preferences as a typed key-value store, mostly against a file in a temporary
 * directory. Persistence is shown by closing one instance at the end of a block and opening a
 * second on the same path, so what the second returns was read back from disk. Damaged input is
 * written from outside the class, as junk bytes or as a row from the sqlite3 command, and must
 * surface as PreferencesError. The last test forks a writer, kills it and compares the file with
 * the writes it had reported through a pipe.
 */
#include <csignal>
#include <fstream>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Errors.h"
#include "engine/Preferences.h"
#include "support/EngineFixture.h"

using engine::Preferences;

namespace {

TEST(PreferencesTest, RoundTripOfEachKindAcrossReopen) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    {
        Preferences p(file);
        p.setInt("count", -42);
        p.setInt("max", INT32_MAX);
        p.setFloat("volume", 0.3f);
        p.setString("list", "01002,01003");
        p.setString("empty", "");
        p.setString("jp", "こんにちは");
        p.setInt("count", 7);  // overwrite
    }
    Preferences p(file);
    // Seven set calls wrote six distinct keys: the second write to count replaced -42 by 7 instead
    // of adding an entry.
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p.getInt("count"), 7);
    EXPECT_EQ(p.getInt("max"), INT32_MAX);
    EXPECT_EQ(p.getFloat("volume"), 0.3f);  // exact: a 32-bit float survives the round trip
    EXPECT_EQ(p.getString("list"), "01002,01003");
    EXPECT_TRUE(p.hasKey("empty"));
    // A stored empty string counts as a value, so the fallback must not take its place.
    EXPECT_EQ(p.getString("empty", "dflt"), "");
    EXPECT_EQ(p.getString("jp"), "こんにちは");
    EXPECT_EQ(p.kindOf("volume"), Preferences::Kind::Float);
    EXPECT_EQ(p.kindOf("nothing"), std::nullopt);
}

TEST(PreferencesTest, OtherKindOrMissingGivesFallback) {
    Preferences p;
    p.setString("k", "text");
    EXPECT_EQ(p.getInt("k", 5), 5);
    EXPECT_EQ(p.getFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(p.getInt("missing", -1), -1);
    p.setInt("k", 3);  // a key may change kind
    EXPECT_EQ(p.kindOf("k"), Preferences::Kind::Int);
    EXPECT_EQ(p.getString("k", "x"), "x");
}

TEST(PreferencesTest, EraseAllAndDeleteKeyPersist) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    {
        Preferences p(file);
        for (int i = 0; i < 10; ++i) p.setInt("k" + std::to_string(i), i);
        p.deleteKey("k3");
        EXPECT_FALSE(p.hasKey("k3"));
    }
    {
        Preferences p(file);
        EXPECT_EQ(p.size(), 9u);
        p.deleteAll();
        EXPECT_EQ(p.size(), 0u);
    }
    Preferences p(file);
    EXPECT_EQ(p.size(), 0u);
}

TEST(PreferencesTest, CorruptFileIsReportedAndNeverReplaced) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    const std::string junk(4096, 'x');
    // The unnamed stream closes at the end of this statement, so the junk is on disk before
    // Preferences opens the file.
    std::ofstream(file, std::ios::binary) << junk;
    try {
        Preferences p(file);
        FAIL() << "opened a corrupt profile";
    } catch (const engine::PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    std::ifstream in(file, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, junk);

    EXPECT_THROW(Preferences(dir / "no-such-folder" / "p.db"), engine::PreferencesError);
}

TEST(PreferencesTest, UnknownKindInFileIsReported) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    {
        Preferences p(file);
        p.setInt("good", 1);
    }
    // The INSERT needs the prefs table, so the block above first lets Preferences set up the file
    // and then closes it.
    std::string cmd = "sqlite3 '" + file.string() + "' \"INSERT INTO prefs VALUES('bad','blob',1)\"";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "sqlite3 command not available";
    try {
        Preferences p(file);
        FAIL();
    } catch (const engine::PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
    }
}

// A child process writes keys as fast as it can and reports each key after
// its set call returned; it is killed at a random moment. Every reported
// write must be in the file afterwards.
TEST(PreferencesTest, NoReturnedWriteIsLostToSigkill) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    std::mt19937 rng(std::random_device{}());
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            Preferences p(file);
            for (int i = 0;; ++i) {
                std::string key = "r" + std::to_string(round) + "_" + std::to_string(i);
                if (i % 3 == 0)
                    p.setInt(key, i);
                else if (i % 3 == 1)
                    p.setFloat(key, static_cast<float>(i) + 0.5f);
                else
                    p.setString(key, "v" + std::to_string(i));
                p.setInt("last" + std::to_string(round), i);
                // _exit leaves without running the destructors and test runner code inherited from
                // the parent.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        }
        // Without this close the parent would itself hold a write end, and the drain loop below
        // would block instead of reaching end of file.
        close(fds[1]);
        int acknowledged = -1;
        int target = std::uniform_int_distribution<int>(50, 1500)(rng);
        int v;
        while (acknowledged < target && read(fds[0], &v, sizeof v) == sizeof v) acknowledged = v;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Drain what was acknowledged before the kill landed.
        while (read(fds[0], &v, sizeof v) == sizeof v) acknowledged = v;
        close(fds[0]);
        // A child that left through _exit(2) was not killed in the middle of its work, so such a
        // round must not pass.
        ASSERT_TRUE(WIFSIGNALED(status));

        Preferences p(file);
        for (int i = 0; i <= acknowledged; ++i) {
            std::string key = "r" + std::to_string(round) + "_" + std::to_string(i);
            ASSERT_TRUE(p.hasKey(key)) << key << " lost; acknowledged up to " << acknowledged;
            if (i % 3 == 0) {
                EXPECT_EQ(p.getInt(key), i);
            } else if (i % 3 == 1) {
                EXPECT_EQ(p.getFloat(key), static_cast<float>(i) + 0.5f);
            } else {
                EXPECT_EQ(p.getString(key), "v" + std::to_string(i));
            }
        }
        // The child stores this key before it reports i, so a kill between the two leaves it one
        // ahead: 120 stored with 119 reported still passes.
        EXPECT_GE(p.getInt("last" + std::to_string(round), -1), acknowledged);
    }
}

}  // namespace
