/*
 * Checks the Preferences store by its visible results: values and kinds read back, exceptions
 * thrown, warnings passed to a callback, and the bytes left on disk. Where persistence matters, a
 * test writes through one Preferences object and reads through another on the same path, so the
 * answer comes from the file and not from the writer's memory. Raw SQLite connections and a
 * file-reading helper prepare or inspect files behind the store's back. The later tests cover
 * locking between connections, nested and rolled-back batches, and a child process killed in the
 * middle of writing. Each file lives in a temporary folder of its own test or case.
 */
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <sqlite3.h>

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
        // The inner scope destroys this object before the next one opens the file, so the checks
        // below read what was stored.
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
    // Seven set calls but six keys: "count" is written twice and the second value replaces the
    // first.
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p.getInt("count"), 7);
    EXPECT_EQ(p.getInt("max"), INT32_MAX);
    EXPECT_EQ(p.getFloat("volume"), 0.3f);  // exact: a 32-bit float survives the round trip
    EXPECT_EQ(p.getString("list"), "01002,01003");
    EXPECT_TRUE(p.hasKey("empty"));
    // A stored empty string is a value, not a missing key, so the fallback "dflt" must not appear.
    EXPECT_EQ(p.getString("empty", "dflt"), "");
    EXPECT_EQ(p.getString("jp"), "こんにちは");
    EXPECT_EQ(p.kindOf("volume"), Preferences::Kind::Float);
    EXPECT_EQ(p.kindOf("nothing"), std::nullopt);
}

TEST(PreferencesTest, OtherKindOrMissingGivesFallback) {
    // Built without a path, so this test has no file to reopen.
    Preferences p;
    p.setString("k", "text");
    // A getter does not convert between kinds: asking for an int where a string is stored gives
    // the caller's fallback, just as a missing key does.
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
        // Ten keys were written and k3 deleted, so nine remain. Reading them through a new object
        // shows that the deletion reached the file too.
        EXPECT_EQ(p.size(), 9u);
        p.deleteAll();
        EXPECT_EQ(p.size(), 0u);
    }
    Preferences p(file);
    EXPECT_EQ(p.size(), 0u);
}

// Reads the whole file as raw bytes, so that two states of it can be compared exactly.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the file over a connection of its own, as another program would.
void sql(const std::filesystem::path& file, const std::string& statements) {
    // ASSERT_EQ needs a function returning void and leaves only this helper when it fails; the
    // calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // Freed only after the message above has been streamed. On success err is still null, which
    // sqlite3_free accepts.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Reads the id from the file over a separate connection, so the result does not depend on what
// Preferences reports. Gives -1 if the query yields no row.
std::int64_t applicationId(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &q, nullptr);
    std::int64_t id = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
    sqlite3_finalize(q);
    sqlite3_close(db);
    return id;
}

// A profile with enough rows to span several pages.
void writeProfile(const std::filesystem::path& file) {
    Preferences p(file);
    // One batch turns the 400 writes into a single commit. It is declared after p and so is
    // destroyed first, while p still exists.
    Preferences::Batch batch(p);
    for (int i = 0; i < 400; ++i)
        p.setString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
}

TEST(PreferencesTest, DamagedFileIsMovedAsideKeptAndAFreshProfileStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // Three kinds of damage: a file that never was a database, a real profile cut to half its
    // length, and one whose length is right but whose content is overwritten in the middle.
    const Case cases[] = {
        {"not a database", [](const auto& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); }},
        {"cut short",
         [](const auto& f) {
             writeProfile(f);
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"a page overwritten",
         [](const auto& f) {
             writeProfile(f);
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(4096 + 8);  // inside page 2, past its header's first bytes
             io << std::string(3000, '\xff');
         }},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        auto file = dir / "profile.db";
        c.damage(file);
        // Taken after the damage and before the open, since opening moves the file away and puts a
        // fresh profile at its path.
        const std::string before = slurp(file);
        std::vector<std::string> notes;
        Preferences p(file, [&](const std::string& n) { notes.push_back(n); });
        ASSERT_FALSE(p.damagedCopy().empty()) << c.name;
        EXPECT_EQ(slurp(p.damagedCopy()), before) << c.name << ": the damaged file is kept as it was";
        EXPECT_EQ(p.damagedCopy().parent_path(), dir.path());
        EXPECT_EQ(p.size(), 0u) << c.name;
        p.setInt("fresh", 1);  // the fresh profile takes writes
        // Must stop the test here when empty, because notes.back() on an empty vector is
        // undefined.
        ASSERT_FALSE(notes.empty()) << c.name;
        // The last warning has to name the path of the copy, so that a user can find the old data.
        EXPECT_NE(notes.back().find(p.damagedCopy().string()), std::string::npos) << notes.back();
        EXPECT_EQ(Preferences(file).getInt("fresh"), 1) << c.name;
    }
    // A sound profile is opened in place.
    testsupport::TempDir dir;
    writeProfile(dir / "profile.db");
    Preferences sound(dir / "profile.db");
    EXPECT_TRUE(sound.damagedCopy().empty());
    EXPECT_EQ(sound.size(), 400u);

    // Recovery is for damaged files only. A missing parent folder is not created, and a path that
    // is itself a folder is an error.
    EXPECT_THROW(Preferences(dir / "no-such-folder" / "p.db"), engine::PreferencesError);
    EXPECT_THROW(Preferences(dir.path()), engine::PreferencesError);  // a folder, not a file
}

TEST(PreferencesTest, ProfilesAreMarkedAndOtherProgramsDatabasesRefused) {
    testsupport::TempDir dir;
    // The temporary object is destroyed at the end of this statement, so the file is closed before
    // its id is read.
    Preferences(dir / "new.db").setInt("a", 1);
    EXPECT_EQ(applicationId(dir / "new.db"), Preferences::ApplicationId);
    // A profile written before the mark: its one table is ours.
    sql(dir / "old.db",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES('a','int',5)");
    EXPECT_EQ(Preferences(dir / "old.db").getInt("a"), 5);
    EXPECT_EQ(applicationId(dir / "old.db"), Preferences::ApplicationId);

    // The first database has the very table a profile has, but another id, so the mark outweighs
    // the table. The second has no id set and only a table that is not a profile's.
    const std::pair<const char*, const char*> foreign[] = {
        {"marked.db", "PRAGMA application_id=1234; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)"},
        {"tables.db", "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('x')"},
    };
    for (const auto& [name, statements] : foreign) {
        sql(dir / name, statements);
        const std::string before = slurp(dir / name);
        try {
            Preferences p(dir / name);
            ADD_FAILURE() << name << " opened as a profile";
        } catch (const engine::PreferencesError& e) {
            EXPECT_NE(std::string(e.what()).find("another program"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // Refusing must leave no trace: even writing the mark or an empty table into the file
        // would change these bytes.
        EXPECT_EQ(slurp(dir / name), before) << name << " was changed";
    }
}

TEST(PreferencesTest, ValuesOfTheWrongKindOrRangeAreLoggedAndCounted) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    Preferences(file).setInt("ok", 42);
    // In each row the kind column and the stored value disagree in type or range, except 'fint',
    // whose integer 7 converts to a float exactly.
    sql(file,
        "INSERT INTO prefs VALUES('big','int',3000000000), ('low','int',-3000000000), ('abc','int','abc'), "
        "('half','int',2.5), ('fx','float','x'), ('fint','float',7), ('huge','float',1e300), ('snum','string',5), "
        "('nul','int',NULL)");
    struct Row {
        const char* key;
        std::optional<Preferences::Value> value;  // none: read as missing
        const char* note;                         // what the warning says; null: no warning
    };
    // Integers out of range are clamped and kept: 3000000000 reads as 2147483647. A float out of
    // range, such as 1e300, is dropped instead, and so is a value of the wrong type; 2.5 is not
    // cut to 2.
    const Row rows[] = {
        {"ok", std::int32_t{42}, nullptr},
        {"big", std::int32_t{INT32_MAX}, "3000000000, outside the 32-bit range"},
        {"low", std::int32_t{INT32_MIN}, "-3000000000, outside the 32-bit range"},
        {"abc", std::nullopt, "'abc' is marked int but holds a text"},
        {"half", std::nullopt, "'half' is marked int but holds a real number"},
        {"fx", std::nullopt, "'fx' is marked float but holds a text"},
        {"fint", 7.0f, nullptr},
        {"huge", std::nullopt, "outside the float range"},
        {"snum", std::nullopt, "'snum' is marked string but holds an integer"},
        {"nul", std::nullopt, "'nul' is marked int but holds null"},
    };
    std::vector<std::string> notes;
    Preferences p(file, [&](const std::string& n) { notes.push_back(n); });
    for (const auto& r : rows) {
        if (!r.value) {
            EXPECT_FALSE(p.hasKey(r.key)) << r.key;
        } else if (auto* i = std::get_if<std::int32_t>(&*r.value)) {
            EXPECT_EQ(p.getInt(r.key, -1), *i) << r.key;
        } else {
            // Only int and float values occur in the table; std::get would throw for a row holding
            // another type.
            EXPECT_EQ(p.getFloat(r.key, -1.0f), std::get<float>(*r.value)) << r.key;
        }
        // The key is searched for with its quotes, since a bare nul would also match the word
        // "null" in a warning.
        const bool noted = std::any_of(notes.begin(), notes.end(), [&](const std::string& n) {
            return n.find(std::string("'") + r.key + "'") != std::string::npos;
        });
        EXPECT_EQ(noted, r.note != nullptr) << r.key;
        if (r.note) {
            EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                                    [&](const std::string& n) { return n.find(r.note) != std::string::npos; }))
                << r.key << ": " << r.note;
        }
    }
}

TEST(PreferencesTest, ReadOnlyFileIsAClearError) {
    // Root ignores permission bits, so the open would succeed and the test would fail for no
    // reason.
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    Preferences(file).setInt("a", 1);
    // Replaces all permission bits, leaving only read for the owner. The profile must exist by
    // now, as it could not be written afterwards.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    try {
        Preferences p(file);
        FAIL() << "a read-only profile opened";
    } catch (const engine::PreferencesError& e) {
        EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
    }
}

// One program holds the file in a batch; another's write waits for it
// within its busy timeout and fails clearly past it.
TEST(PreferencesTest, AWriteWaitsForAnotherProgramThenSaysItIsLocked) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    Preferences holder(file);
    // The two timeouts lie on either side of the 300 ms for which the lock is held further below:
    // 100 ms runs out, 5000 ms does not.
    Preferences impatient(file, {}, std::chrono::milliseconds(100));
    Preferences patient(file, {}, std::chrono::milliseconds(5000));
    std::thread release;
    {
        // Held by pointer so that it can be moved into the thread; destroying it there ends the
        // batch and frees the lock.
        auto batch = std::make_unique<Preferences::Batch>(holder);
        holder.setInt("held", 1);
        try {
            impatient.setInt("x", 1);
            FAIL() << "wrote past another program's lock";
        } catch (const engine::PreferencesError& e) {
            EXPECT_NE(std::string(e.what()).find("locked by another program"), std::string::npos) << e.what();
        }
        // A write that failed on the file must not linger in memory either.
        EXPECT_FALSE(impatient.hasKey("x"));
        // From here the thread owns the batch, and this thread leaves holder alone until the join.
        release = std::thread([b = std::move(batch)]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            b.reset();
        });
        patient.setInt("y", 2);  // waits for the batch to end
    }
    release.join();
    Preferences after(file);
    EXPECT_EQ(after.getInt("held"), 1);
    EXPECT_EQ(after.getInt("y"), 2);
}

TEST(PreferencesTest, ABatchReachesTheFileWholeOrNotAtAll) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    Preferences p(file);
    p.setInt("kept", 1);
    p.setString("list", "01002");
    {
        Preferences::Batch batch(p);
        p.setInt("kept", 2);
        {
            // The check on the file below runs after this inner batch has ended and still sees the
            // old value, so ending an inner batch commits nothing.
            Preferences::Batch inner(p);  // joins the outer batch
            p.setString("list", "01002,01003");
        }
        p.setFloat("new", 0.5f);
        EXPECT_EQ(p.getInt("kept"), 2);                  // memory sees the batch at once
        EXPECT_EQ(Preferences(file).getInt("kept"), 1);  // the file only when it ends
    }
    EXPECT_EQ(Preferences(file).getString("list"), "01002,01003");
    EXPECT_EQ(Preferences(file).getFloat("new"), 0.5f);

    // An exception inside rolls the whole batch back, in the file and in memory.
    const auto revision = p.revision();
    try {
        // Unwinding destroys the batch before the handler runs, so the rollback is complete when
        // the checks start.
        Preferences::Batch batch(p);
        p.setInt("kept", 3);
        p.deleteKey("list");
        p.setInt("other", 9);
        throw std::runtime_error("the battle's end failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(p.inBatch());
    // The values are back to what they were, yet the revision must differ, so code that compares
    // revisions notices that the batch's values are gone.
    EXPECT_NE(p.revision(), revision);
    Preferences reopened(file);
    // Checks the object that rolled back and a fresh one, so memory and file must agree.
    for (const Preferences* q : {&p, &reopened}) {
        EXPECT_EQ(q->getInt("kept"), 2);
        EXPECT_EQ(q->getString("list"), "01002,01003");
        EXPECT_FALSE(q->hasKey("other"));
    }
    // Writes after a batch are durable on their own again.
    p.setInt("after", 4);
    EXPECT_EQ(Preferences(file).getInt("after"), 4);
}

TEST(PreferencesTest, UnknownKindInFileIsReported) {
    testsupport::TempDir dir;
    auto file = dir / "profile.db";
    {
        Preferences p(file);
        p.setInt("good", 1);
    }
    // The path is quoted for the shell and the SQL sits in double quotes, leaving single quotes
    // free for its literals. Unlike a mistyped value, which is dropped with a warning, an unknown
    // kind makes the open throw.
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
    // The rounds share one file, so later ones open a profile whose last writer was killed. The
    // round number in each key keeps them apart.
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
                // The kind follows from the index, so the parent can work out the expected value
                // alone: key 4 is the float 4.5, key 5 the string "v5".
                if (i % 3 == 0)
                    p.setInt(key, i);
                else if (i % 3 == 1)
                    p.setFloat(key, static_cast<float>(i) + 0.5f);
                else
                    p.setString(key, "v" + std::to_string(i));
                p.setInt("last" + std::to_string(round), i);
                // Sent only after both set calls returned, which makes the number a promise that
                // they are stored. _exit leaves without running the parent's test code or
                // destructors in the child.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        }
        // The parent must drop its own write end, or the draining read below would never see end
        // of file and would block.
        close(fds[1]);
        int acknowledged = -1;
        int target = std::uniform_int_distribution<int>(50, 1500)(rng);
        int v;
        while (acknowledged < target && read(fds[0], &v, sizeof v) == sizeof v) acknowledged = v;
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing more can enter the pipe or the file
        // while they are examined.
        waitpid(pid, &status, 0);
        // Drain what was acknowledged before the kill landed.
        while (read(fds[0], &v, sizeof v) == sizeof v) acknowledged = v;
        close(fds[0]);
        // A child that left by itself through _exit(2) fails here, as the round would not have
        // tested a kill.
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
        // May be larger than the acknowledged number: a child killed between storing 121 and
        // reporting it leaves 120 acknowledged and 121 in the file.
        EXPECT_GE(p.getInt("last" + std::to_string(round), -1), acknowledged);
    }
}

}  // namespace
