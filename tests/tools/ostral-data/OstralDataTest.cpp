/*
 * Runs the ostral-data program as a separate process and judges it by its exit status and by what
 * it writes to stdout and stderr. The tests write JSON into a temporary folder, pack it into an
 * encrypted record file, and then unpack, verify or damage that file. Test files, captured output
 * and the settings folder all live under that one directory, so what a test writes there can
 * change how later runs in the same test behave.
 */
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/QuenbyComms.h"
#include "game/core/RecordFile.h"
#include "support/EngineFixture.h"

namespace {

// Has the 32 ASCII characters the tool demands of a key. Being distinctive, it can also be
// searched for in error output.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";

// The result of one run; status is -1 when the process did not exit normally.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs ostral-data with a settings folder of its own, so the developer's
// settings file and environment do not leak in.
class OstralDataTest : public ::testing::Test {
protected:
    // The line passes through a shell, so args may hold quotes: '' becomes an empty argument.
    // OSTRAL_DATA_KEY is removed first and env is applied after it, so a test can still set the
    // variable itself. With XDG_CONFIG_HOME pointing at dir_, the settings file is
    // dir_/ostral/settings.json.
    Outcome run(const std::string& args, const std::string& env = "") {
        std::string cmd = "env -u OSTRAL_DATA_KEY XDG_CONFIG_HOME=" + dir_.path().string() + " " + env + " " +
                          OSTRAL_BINARY_DIR "/ostral-data " + args + " >" + (dir_ / "out").string() + " 2>" +
                          (dir_ / "err").string();
        int raw = std::system(cmd.c_str());
        // Each run overwrites the same two output files, so their text is copied into the Outcome
        // at once.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir_ / "out"), slurp(dir_ / "err")};
    }
    std::string path(const std::string& name) { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    testsupport::TempDir dir_;
};

// Covers whole, fractional and negative numbers, text outside ASCII and a record with no fields.
const char* kRecords = R"([
  {"stageNo": 1, "stageBackNo": 2, "enemyBossUnitCode": "02001", "enemyBossLifePoint": 1500.5},
  {"startTime": 3.25, "unitCode": "R", "intervalTime": 0, "repeatCount": -1},
  {"unitName": "スクワイア"},
  {}
])";

TEST_F(OstralDataTest, UnpackOfPackGivesTheSameRecords) {
    write("in.json", kRecords);
    Outcome packed = run("pack " + path("in.json") + " " + path("data") + " --key " + kKey);
    ASSERT_EQ(packed.status, 0) << packed.err;
    Outcome unpacked = run("unpack " + path("data") + " --key " + kKey);
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // Parsed values are compared, so spacing and the order of fields do not matter.
    EXPECT_EQ(nlohmann::json::parse(unpacked.out), nlohmann::json::parse(kRecords));
    Outcome verified = run("verify " + path("data") + " --key " + kKey);
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_NE(verified.out.find("4 records"), std::string::npos) << verified.out;
    // The file is readable by the game's own reader.
    auto bytes = slurp(dir_ / "data");
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    auto texts = Com::Quenby::Ostral::Utility::RecordFile::ReadTexts(data, kKey, "data");
    EXPECT_EQ(texts.size(), 4u);
}

TEST_F(OstralDataTest, KeyComesFromTheDataKeySetting) {
    write("in.json", "[{\"stageNo\": 9}]");
    ASSERT_EQ(run("pack " + path("in.json") + " " + path("data")).status, 0);
    // Without a key: the setting's default, the key of the shipped files.
    EXPECT_EQ(
        run("verify " + path("data") + " --key " + Com::Quenby::Ostral::Common::QuenbyComms::DefaultDataKey).status, 0);
    // A well-formed key that does not fit the file is a decoding failure, status 1; a malformed
    // key would give 2.
    EXPECT_EQ(run("verify " + path("data") + " --key " + kKey).status, 1);
    ASSERT_EQ(run("pack " + path("in.json") + " " + path("data2"), "OSTRAL_DATA_KEY=" + kKey).status, 0);
    EXPECT_EQ(run("verify " + path("data2") + " --key " + kKey).status, 0);
    EXPECT_EQ(run("verify " + path("data2") + " --data-key " + kKey).status, 0);
    std::filesystem::create_directories(dir_ / "ostral");
    // The unrelated server-url must not get in the way of reading the key.
    write("ostral/settings.json", "{\"data-key\": \"" + kKey + "\", \"server-url\": \"http://x\"}");
    // Neither a flag nor the environment gives a key here. data2 was packed with kKey, not the
    // default, so success means the settings file was used.
    EXPECT_EQ(run("verify " + path("data2")).status, 0);
}

// Each failure is one line on stderr and its exit status: 1 for a file that
// cannot be read, written or decoded, 2 for a bad command line or data key.
TEST_F(OstralDataTest, FailuresGiveTheirStatusAndOneLine) {
    write("in.json", kRecords);
    ASSERT_EQ(run("pack " + path("in.json") + " " + path("data") + " --key " + kKey).status, 0);
    auto bytes = slurp(dir_ / "data");
    // Losing 3 bytes at the end damages only the last of the four records, so the error should
    // name record 3, counted from zero.
    write("cut", bytes.substr(0, bytes.size() - 3));
    write("long.json", "[{\"unitName\": \"" + std::string(300, 'x') + "\"}]");
    write("notarray.json", "{\"stageNo\": 1}");
    write("notobjects.json", "[1, 2]");
    // One byte over the limit, the smallest size that must be refused.
    write("huge", std::string(Com::Quenby::Ostral::Utility::RecordFile::MaxFileBytes + 1, 'x'));
    std::filesystem::create_directories(dir_ / "folder");
    // The message is a part to look for in stderr, not the whole line; env holds assignments for
    // that run alone.
    struct Case {
        std::string args;
        int status;
        std::string message;
        std::string env = "";
    };
    const std::string data = path("data");
    // The case with two accented letters has 16 + 4 + 12 = 32 bytes, so it passes a length check
    // in bytes and must fail on its characters. /dev/urandom never ends, so it has to be refused
    // by its type, not by reading it to the end. An OSTRAL_DATA_KEY that is set but empty counts
    // as a bad key and does not fall back to the default.
    const Case cases[] = {
        // A wrong key fails record 0's padding check nearly always; now and then
        // that record decrypts to garbage and a later one is named instead.
        {"verify " + data + " --key " + std::string(32, 'k'), 1, ": record "},
        {"verify " + path("cut") + " --key " + kKey, 1, "record 3 at byte"},
        {"verify " + path("missing") + " --key " + kKey, 1, "cannot open"},
        {"verify /dev/urandom --key " + kKey, 1, "/dev/urandom: not a regular file"},
        {"unpack " + path("folder") + " --key " + kKey, 1, "folder: not a regular file"},
        {"verify " + path("huge") + " --key " + kKey, 1, "1048577 bytes, more than the 1048576"},
        {"pack " + path("long.json") + " " + path("long") + " --key " + kKey, 1, "at most 255"},
        {"pack " + path("notarray.json") + " " + path("x") + " --key " + kKey, 1, "expected a JSON array"},
        {"pack " + path("notobjects.json") + " " + path("x") + " --key " + kKey, 1, "must be a JSON object"},
        {"verify " + data + " --key short", 2, "--key: the data key must be 32 ASCII characters, not 5"},
        {"verify " + data + " --key ''", 2, "--key: the data key must be 32 ASCII characters, not 0"},
        {"verify " + data + " --key " + std::string(16, 'k') + "\xc3\xa9\xc3\xa9" + std::string(12, 'k'), 2,
         "printable ASCII"},
        {"verify " + data + " --data-key 12345", 2, "setting 'data-key' (from --data-key)"},
        {"verify " + data, 2, "setting 'data-key' (from OSTRAL_DATA_KEY): the data key must be 32 ASCII",
         "OSTRAL_DATA_KEY="},
        {"frobnicate", 2, "ostral-data: error: "},
        {"", 2, "ostral-data: error: "},
        {"verify", 2, "FILE is required"},
        {"verify " + data + " --bogus", 2, "--bogus"},
    };
    // EXPECT lets the remaining cases run after a failure, and the printed arguments tell which
    // one failed.
    for (const auto& c : cases) {
        Outcome r = run(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Messages may describe a key but must not repeat it.
        EXPECT_EQ(r.err.find(kKey), std::string::npos) << "key printed";
    }
    // A pack that fails must leave neither its output nor a temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "long"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "long.tmp"));
    // A settings file that is not a file is a bad setting.
    std::filesystem::create_directories(dir_ / "ostral" / "settings.json");
    // The status is 2, not 1, because the fault lies in the settings and not in the data file.
    Outcome r = run("verify " + data);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

// The format has no checksum: verify also checks what a battle needs of the
// stage headers ("stageinfo") and of a scenario ("NNNNN").
TEST_F(OstralDataTest, VerifyChecksThatAStageIsPlayable) {
    struct Case {
        std::string name;
        std::string records;
        std::string message;  // empty: playable
    };
    // Pack accepts all of these, so the faults come to light only in verify. Messages with "at
    // byte" concern a field whose value does not fit its type, such as 3000000000 for a 32-bit
    // integer; the others concern records that decode but cannot be played. In the first failing
    // case record 0 is sound, which shows that checking goes on past it.
    const Case cases[] = {
        {"stageinfo", R"([{"stageNo":1,"stageBackNo":2,"enemyBossUnitCode":"02001","enemyBossLifePoint":3000}])", ""},
        {"00001", R"([{"startTime":2,"unitCode":"02002","intervalTime":3,"repeatCount":-1},{"unitCode":"R"}])", ""},
        {"stageinfo", R"([{"stageBackNo":1,"enemyBossUnitCode":"02001","enemyBossLifePoint":1},
                          {"stageBackNo":1,"enemyBossUnitCode":"09999","enemyBossLifePoint":3000}])",
         "record 1: enemyBossUnitCode: unit '09999' has no parameters (UnitInfomation/09999)"},
        {"stageinfo", R"([{"stageBackNo":1,"enemyBossUnitCode":"02001","enemyBossLifePoint":0}])",
         "record 0: enemyBossLifePoint: 0.000000, the boss needs positive life"},
        {"stageinfo", R"([{"stageBackNo":1,"enemyBossUnitCode":"","enemyBossLifePoint":5}])",
         "record 0: enemyBossUnitCode: unit '' has no parameters"},
        {"stageinfo", R"([{"stageBackNo":0,"enemyBossUnitCode":"02001","enemyBossLifePoint":5}])",
         "record 0: stageBackNo: 0 is not a background number"},
        {"00002", R"([{"unitCode":"R"},{"unitCode":"07007","intervalTime":1}])",
         "record 1: unitCode: unit '07007' has no parameters"},
        {"00003", R"([{"unitCode":"02002","intervalTime":-0.5}])", "record 0: intervalTime: -0.500000 is negative"},
        {"00004", R"([{"unitCode":"02002","repeatCount":3000000000}])",
         "record 0 at byte 0: field 'repeatCount': 3000000000 does not fit a 32-bit integer"},
        {"stageinfo", R"([{"stageBackNo":1.5,"enemyBossUnitCode":"02001","enemyBossLifePoint":5}])",
         "record 0 at byte 0: field 'stageBackNo': 1.5 is not a whole number"},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(dir_ / "case");
        write("in.json", c.records);
        // The packed file must bear the case's name, since the name decides which checks verify
        // applies.
        ASSERT_EQ(run("pack " + path("in.json") + " " + path("case/" + c.name) + " --key " + kKey).status, 0);
        Outcome r = run("verify " + path("case/" + c.name) + " --key " + kKey);
        if (c.message.empty()) {
            EXPECT_EQ(r.status, 0) << c.records << ": " << r.err;
            EXPECT_NE(r.out.find("playable"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.status, 1) << c.records;
            // The message must follow the file's full path, so the error names both the file and
            // the record.
            EXPECT_NE(r.err.find(path("case/" + c.name) + ": " + c.message), std::string::npos) << r.err;
        }
        // Leaves the next case a folder holding nothing but its own file.
        std::filesystem::remove_all(dir_ / "case");
    }
    // A unit of a test's own asset folder counts with --assets.
    std::filesystem::create_directories(dir_ / "assets/UnitInfomation");
    std::filesystem::create_directories(dir_ / "assets/Prefabs");
    // Unit 07007 was refused above for having no parameters. Here an empty object is enough, so
    // these files need only be present and not filled in.
    write("assets/UnitInfomation/07007.json", "{}");
    write("assets/Prefabs/unat0700700.json", "{}");
    write("in.json", R"([{"unitCode":"07007"}])");
    ASSERT_EQ(run("pack " + path("in.json") + " " + path("00005") + " --key " + kKey).status, 0);
    // The same file must fail without --assets, or the success on the next line would prove
    // nothing about the folder.
    EXPECT_EQ(run("verify " + path("00005") + " --key " + kKey).status, 1);
    EXPECT_EQ(run("verify " + path("00005") + " --key " + kKey + " --assets " + path("assets")).status, 0);
}

TEST_F(OstralDataTest, HelpListsTheCommands) {
    // Help that was asked for is a success and belongs on stdout, unlike the usage errors above,
    // which give 2 and write to stderr.
    Outcome r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* command : {"pack", "unpack", "verify"}) EXPECT_NE(r.out.find(command), std::string::npos) << r.out;
}

}  // namespace
