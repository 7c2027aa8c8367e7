/*
 * Runs the built ostral-data program through the shell and checks its exit status, stdout and
 * stderr. Each test gets a temporary folder that holds its inputs, its record files, the captured
 * output and the settings folder the program sees. The tests cover the round trip through pack and
 * unpack, the order in which key sources are consulted, and the form of the error messages.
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

const std::string kKey = "0123456789abcdef0123456789ABCDEF";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs ostral-data with a settings folder of its own, so the developer's
// settings file and environment do not leak in.
class OstralDataTest : public ::testing::Test {
protected:
    // The inherited key variable is dropped first; env is placed after that, so a test can set it
    // again. The shell splits args, so paths and keys in it must hold no spaces or shell
    // characters. Both capture files are overwritten by the next run, which is why their text is
    // copied into the Outcome.
    Outcome run(const std::string& args, const std::string& env = "") {
        std::string cmd = "env -u OSTRAL_DATA_KEY XDG_CONFIG_HOME=" + dir_.path().string() + " " + env + " " +
                          OSTRAL_BINARY_DIR "/ostral-data " + args + " >" + (dir_ / "out").string() + " 2>" +
                          (dir_ / "err").string();
        int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not an exit code; a run that did not exit normally
        // becomes -1, which matches no expected status.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir_ / "out"), slurp(dir_ / "err")};
    }
    std::string path(const std::string& name) { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }

    testsupport::TempDir dir_;
};

// Mixes fractions, a negative count, non-ASCII text and an empty object, so the round trip covers
// more than plain integers.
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
    // Compared as parsed JSON, so indentation and key order do not matter.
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
    EXPECT_EQ(run("verify " + path("data") + " --key " + Com::Quenby::Ostral::Common::QuenbyComms::DefaultDataKey).status, 0);
    // Shows that the check above passed because of the default key, and not because verify accepts
    // whatever it is given.
    EXPECT_EQ(run("verify " + path("data") + " --key " + kKey).status, 1);
    ASSERT_EQ(run("pack " + path("in.json") + " " + path("data2"), "OSTRAL_DATA_KEY=" + kKey).status, 0);
    EXPECT_EQ(run("verify " + path("data2") + " --key " + kKey).status, 0);
    // --key bypasses the settings while --data-key goes through them; both must lead to the same
    // key.
    EXPECT_EQ(run("verify " + path("data2") + " --data-key " + kKey).status, 0);
    std::filesystem::create_directories(dir_ / "ostral");
    // XDG_CONFIG_HOME points at the temporary folder, so this is the settings file the tool finds.
    // The additional setting shows that entries other than data-key are tolerated.
    write("ostral/settings.json", "{\"data-key\": \"" + kKey + "\", \"server-url\": \"http://x\"}");
    EXPECT_EQ(run("verify " + path("data2")).status, 0);
}

TEST_F(OstralDataTest, FailuresExitOneWithOneLine) {
    write("in.json", kRecords);
    ASSERT_EQ(run("pack " + path("in.json") + " " + path("data") + " --key " + kKey).status, 0);
    auto bytes = slurp(dir_ / "data");
    // Three bytes short, the file breaks in its last record, which is number 3 when counting from
    // 0.
    write("cut", bytes.substr(0, bytes.size() - 3));
    // 300 characters of text alone exceed the 255 limit named in the message.
    write("long.json", "[{\"unitName\": \"" + std::string(300, 'x') + "\"}]");
    write("notarray.json", "{\"stageNo\": 1}");
    write("notobjects.json", "[1, 2]");
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        // A wrong key fails record 0's padding check nearly always; now and then
        // that record decrypts to garbage and a later one is named instead.
        {"verify " + path("data") + " --key " + std::string(32, 'k'), ": record "},
        {"verify " + path("cut") + " --key " + kKey, "record 3 at byte"},
        {"verify " + path("missing") + " --key " + kKey, "cannot open"},
        {"verify " + path("data") + " --key short", "must be 32 bytes"},
        {"pack " + path("long.json") + " " + path("long") + " --key " + kKey, "at most 255"},
        {"pack " + path("notarray.json") + " " + path("x") + " --key " + kKey, "expected a JSON array"},
        {"pack " + path("notobjects.json") + " " + path("x") + " --key " + kKey, "must be a JSON object"},
        {"frobnicate", "error"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        // Exactly one newline means one line of error text, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find(kKey), std::string::npos) << "key printed";
    }
    // The length limit stops pack before it opens its temporary file, so neither name may exist.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "long"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "long.tmp"));
}

}  // namespace
