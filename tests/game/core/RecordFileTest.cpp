/*
 * Packs JSON texts into encrypted record files, reads them back, and checks the errors for
 * damaged, oversized or mistyped input. A record is a 16-byte initialisation vector, one length
 * byte and the AES-256-CBC ciphertext; records follow each other with no header or count. The
 * early tests work on bytes in memory through pack(), while the fixtures write a stage file as an
 * asset and read it through Config. Both sides must use the same key, so the fixture packs with
 * whatever key the settings give at that moment.
 */
#include "game/core/RecordFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game/core/ConfigFixture.h"
#include "game/core/QuenbyComms.h"
#include "game/core/StageEntity.h"
#include "game/core/StageSenarioEntity.h"

using namespace Com::Quenby::Ostral;
using Utility::RecordFile;
using Utility::RecordFileError;

namespace {

// 32 characters, the 256 bits that AES-256 needs. It must differ from DefaultDataKey, since two
// tests rely on one key failing to read what the other wrote.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";

// The fixed seed makes the vectors, and so the packed bytes, the same on each run; the tests that
// patch bytes by position can then repeat exactly.
std::vector<std::uint8_t> pack(const std::vector<std::string>& texts, const std::string& key = kKey) {
    engine::Random random(3);
    return RecordFile::WriteTexts(texts, key, random, "test");
}

// Bytes of a file of two records of 13 and 40 bytes of text: 16+1+16 = 33,
// then 16+1+48 = 65.
std::vector<std::uint8_t> twoRecords() {
    // Record 0 has its length at byte 16 and ciphertext in 17 to 32. Record 1 starts at 33, has
    // its length at 49 and ciphertext in 50 to 97. The damage cases below depend on these
    // positions, so changing either text may move them.
    return pack({R"({"stageNo":1})", R"({"unitCode":"01002","startTime":1.5000})"});
}

struct Damage {
    const char* name;
    // Edits the packed bytes in place, by resizing, overwriting or appending.
    std::function<void(std::vector<std::uint8_t>&)> apply;
    // Counted from 0, so a byte left over after two good records belongs to record 2.
    std::size_t record;
    // Where the failing record starts, not where the damage lies: ciphertext cut short at byte 50
    // is still reported at offset 33.
    std::size_t offset;
    // A part of the expected error text. An empty string is found in any text, so it leaves the
    // wording open.
    const char* message;
};

// Damage in the second record must lose the intact first one too: ReadObjects throws instead of
// returning what it had read so far.
TEST(RecordFileTest, DamagedFilesFailAsAWholeNamingRecordAndOffset) {
    // Byte 32 ends the only ciphertext block of record 0. Changing it scrambles the whole
    // decrypted block, so either the padding check or the JSON parse may object, and no wording is
    // required. Dropping 10 bytes leaves 38 of the 48 ciphertext bytes of record 1.
    const Damage cases[] = {
        {"no length byte", [](auto& b) { b.resize(33 + 16); }, 1, 33, "end of stream (error)"},
        {"short vector", [](auto& b) { b.resize(33 + 5); }, 1, 33, "initialisation vector cut short"},
        {"length 0", [](auto& b) { b[33 + 16] = 0; }, 1, 33, "end of stream (error)"},
        {"short ciphertext", [](auto& b) { b.resize(b.size() - 10); }, 1, 33, "ciphertext cut short at byte 50"},
        {"not whole blocks", [](auto& b) { b[16] = 15; }, 0, 0, "not a whole number of blocks"},
        {"damaged padding", [](auto& b) { b[32] ^= 0x5A; }, 0, 0, ""},
        {"trailing byte", [](auto& b) { b.push_back(0x30); }, 2, 98, "initialisation vector cut short"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one case's damage does not carry into the next.
        auto bytes = twoRecords();
        ASSERT_EQ(bytes.size(), 98u);
        c.apply(bytes);
        try {
            auto records = RecordFile::ReadObjects(bytes, kKey, "Data/00007");
            FAIL() << c.name << ": read " << records.size() << " records";
        } catch (const RecordFileError& e) {
            std::string what = e.what();
            EXPECT_EQ(e.record(), c.record) << c.name << ": " << what;
            EXPECT_EQ(e.offset(), c.offset) << c.name << ": " << what;
            EXPECT_NE(what.find("Data/00007: record " + std::to_string(c.record)), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(RecordFileTest, WrongKeyIsRejectedForEveryVector) {
    // Over many vectors some decryptions pass the padding check by chance;
    // the parse must still reject them.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // A new seed gives a new vector. Random plaintext ends in valid padding about once in 256
        // tries, so 300 seeds make it likely that the parse is put to the test as well.
        engine::Random random(seed);
        auto bytes = RecordFile::WriteTexts({R"({"stageNo":3,"stageBackNo":2})"}, kKey, random, "t");
        EXPECT_THROW(RecordFile::ReadObjects(bytes, Common::QuenbyComms::DefaultDataKey, "t"), RecordFileError) << seed;
    }
}

TEST(RecordFileTest, WriterRefusesARecordTooLongAndNeverTruncates) {
    // Padding adds at least one byte, so 239 bytes become 240, the largest multiple of 16 that the
    // length byte can hold. The text is only spaces, so the writer does not require JSON.
    EXPECT_EQ(pack({std::string(239, ' ')}).size(), 16u + 1 + 240);
    try {
        // 240 bytes pad to 256, one more than a byte can hold. The short record before it shows
        // that the error names the second record, number 1.
        pack({"{}", std::string(240, ' ')});
        FAIL() << "no error";
    } catch (const RecordFileError& e) {
        EXPECT_EQ(e.record(), 1u);
        EXPECT_NE(std::string(e.what()).find("256 bytes of ciphertext"), std::string::npos) << e.what();
    }
}

TEST(RecordFileTest, SixteenByteTextFillsAWholePaddingBlock) {
    // The text is exactly 16 bytes. Padding must still be added, or the reader could not tell it
    // from text, so a whole extra block follows and the length byte says 32.
    auto bytes = pack({"{\"stageNo\":1234}"});
    ASSERT_EQ(bytes.size(), 16u + 1 + 32);
    EXPECT_EQ(bytes[16], 32);
    EXPECT_EQ(RecordFile::ReadTexts(bytes, kKey, "t"), (std::vector<std::string>{"{\"stageNo\":1234}"}));
}

TEST(RecordFileTest, TypedRecordsKeepZeroForAbsentMembers) {
    auto bytes =
        pack({R"({"startTime":2.5,"unitCode":"R","intervalTime":10,"repeatCount":-1})", R"({"unitCode":"03002"})"});
    auto records = RecordFile::Read<Entity::StageSenarioEntity>(bytes, kKey, "t");
    ASSERT_EQ(records.size(), 2u);
    // The values follow the member order of the entity: start time, unit code, interval, repeat
    // count.
    EXPECT_EQ(records[0], (Entity::StageSenarioEntity{2.5f, "R", 10.0f, -1}));
    EXPECT_EQ(records[1], (Entity::StageSenarioEntity{0.0f, "03002", 0.0f, 0}));
    // Text where a number belongs must come out as a RecordFileError, not as a bare JSON
    // exception, so callers have one type to catch.
    auto wrongType = pack({R"({"repeatCount":"often"})"});
    EXPECT_THROW(RecordFile::Read<Entity::StageSenarioEntity>(wrongType, kKey, "t"), RecordFileError);
    EXPECT_EQ(Entity::StageSenarioEntity::ResourcePath(12), "Data/00012");
}

// Gives the key and the vectors in the hexadecimal form that the -K and -iv options of openssl
// take.
std::string hex(const std::string& s) {
    std::string out;
    // Two digits and the terminating zero.
    char buf[3];
    // Unsigned, because a negative char would widen to an int and print as ffffff.. instead of two
    // digits.
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// The layout is checked against an independent implementation: records
// encrypted by the openssl command line, put together by hand.
TEST(RecordFileTest, ReadsAFileMadeByTheOpensslCommand) {
    // Without the command there is nothing to compare with, so the test is skipped rather than
    // failed.
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
    testsupport::TempDir dir;
    // Each pair is a vector, 16 characters used as raw bytes, and the plain text of the record.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"AbCdEfGh12345678",
         R"({"stageNo":1,"stageBackNo":2,"enemyBossUnitCode":"02001","enemyBossLifePoint":1500.0})"},
        {"zzzzzzzzzzzzzzzz", R"({"stageNo":2,"enemyBossUnitCode":"ステージ"})"},
        {"0000000000000000", "{\"stageNo\":3333333}"},  // 16 bytes: a full padding block
    };
    std::vector<std::uint8_t> file;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto in = dir / ("r" + std::to_string(i));
        auto out = dir / ("c" + std::to_string(i));
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before openssl reads it.
        std::ofstream(in, std::ios::binary) << records[i].second;
        std::string cmd = "openssl enc -aes-256-cbc -K " + hex(kKey) + " -iv " + hex(records[i].first) + " -in " +
                          in.string() + " -out " + out.string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream c(out, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<std::uint8_t> cipher((std::istreambuf_iterator<char>(c)), std::istreambuf_iterator<char>());
        file.insert(file.end(), records[i].first.begin(), records[i].first.end());
        // The cast would silently cut a size above 255. The texts here stay well below that; the
        // first, 85 bytes, becomes 96.
        file.push_back(static_cast<std::uint8_t>(cipher.size()));
        file.insert(file.end(), cipher.begin(), cipher.end());
    }
    auto texts = RecordFile::ReadTexts(file, kKey, "openssl");
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(texts[i], records[i].second);
    auto stages = RecordFile::Read<Entity::StageEntity>(file, kKey, "openssl");
    EXPECT_EQ(stages[0], (Entity::StageEntity{1, 2, "02001", 1500.0f}));
    EXPECT_EQ(stages[1].enemyBossUnitCode, "ステージ");
}

class StageEntityTest : public testsupport::ConfigTest {
protected:
    // Encrypts with the key in force now, so a test that changes the key setting must do so before
    // calling this.
    void writeStageInfo(const std::vector<std::string>& texts) {
        auto bytes = pack(texts, Common::QuenbyComms::GetKey());
        // Built from a pair of iterators so that zero bytes in the ciphertext are kept.
        writeAsset("Data/stageinfo", std::string(bytes.begin(), bytes.end()));
    }
};

// Each record says stageNo 7, so only the position in the file, counted from 1, can pick the
// stage. The nearly empty second record still takes up a position. Zero, negative and past-the-end
// numbers give no value instead of an error.
TEST_F(StageEntityTest, PositionSelectsTheStage) {
    writeStageInfo({R"({"stageNo":7,"stageBackNo":1,"enemyBossUnitCode":"01001","enemyBossLifePoint":500})",
                    R"({"stageNo":7})", R"({"stageNo":7,"stageBackNo":3,"enemyBossUnitCode":"03001"})"});
    auto third = Config::GetStageEntity(3);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->stageBackNo, 3);
    EXPECT_EQ(third->enemyBossUnitCode, "03001");
    EXPECT_EQ(Config::GetStageEntity(1)->enemyBossLifePoint, 500.0f);
    EXPECT_FALSE(Config::GetStageEntity(4).has_value());
    EXPECT_FALSE(Config::GetStageEntity(0).has_value());
    EXPECT_FALSE(Config::GetStageEntity(-2).has_value());
}

TEST_F(StageEntityTest, EmptyFileHasNoStages) {
    writeStageInfo({});
    EXPECT_FALSE(Config::GetStageEntity(1).has_value());
}

TEST_F(StageEntityTest, KeyComesFromTheSetting) {
    // Declared with its default before it is set.
    engine_.settings().declare(Common::QuenbyComms::DataKeySetting, Common::QuenbyComms::DefaultDataKey, "", true);
    engine_.settings().set(Common::QuenbyComms::DataKeySetting, kKey, engine::Settings::Source::Flag);
    EXPECT_EQ(Common::QuenbyComms::GetKey(), kKey);
    writeStageInfo({R"({"stageNo":1,"stageBackNo":4})"});
    EXPECT_EQ(Config::GetStageEntity(1)->stageBackNo, 4);
    engine_.settings().set(Common::QuenbyComms::DataKeySetting, Common::QuenbyComms::DefaultDataKey,
                           engine::Settings::Source::Flag);
    // The file is still encrypted with the other key. The failure also shows that the stage read a
    // moment ago is not served again from memory.
    EXPECT_THROW(Config::GetStageEntity(1), RecordFileError);
}

// Unlike a position past the end, which gives no value, an absent file throws.
TEST_F(StageEntityTest, MissingFileIsAnError) { EXPECT_THROW(Config::GetStageEntity(1), engine::ResourceError); }

}  // namespace

namespace {

// A number that does not fit its field is an error naming the file, the
// record and the field; what fits is read exactly.
TEST(RecordFieldsTest, ValuesThatDoNotFitTheirFieldAreErrorsNamingThem) {
    struct Case {
        const char* member;  // one member of a scenario entry
        const char* error;   // none: read, and `repeatCount` / `startTime` hold `expect`
        double expect;
    };
    // The accepted values include both ends of the 32-bit range, and 3.0, which is whole although
    // written with a fraction. 1e39 is a valid double but lies above the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {R"("repeatCount": 3000000000)", "field 'repeatCount': 3000000000 does not fit a 32-bit integer", 0},
        {R"("repeatCount": -3000000000)", "field 'repeatCount': -3000000000 does not fit a 32-bit integer", 0},
        {R"("repeatCount": 1e10)", "field 'repeatCount': 10000000000.0 does not fit a 32-bit integer", 0},
        {R"("repeatCount": 2.7)", "field 'repeatCount': 2.7 is not a whole number", 0},
        {R"("repeatCount": "3")", "field 'repeatCount': string where a whole number belongs", 0},
        {R"("repeatCount": null)", "field 'repeatCount': null where a whole number belongs", 0},
        {R"("repeatCount": true)", "field 'repeatCount': boolean where a whole number belongs", 0},
        {R"("startTime": 1e39)", "field 'startTime': 1e+39 does not fit a float", 0},
        {R"("startTime": "soon")", "field 'startTime': string where a number belongs", 0},
        {R"("unitCode": 1002)", "field 'unitCode': number where text belongs", 0},
        {R"("repeatCount": 2147483647)", nullptr, 2147483647.0},
        {R"("repeatCount": -2147483648)", nullptr, -2147483648.0},
        {R"("repeatCount": 3.0)", nullptr, 3.0},
        {R"("startTime": 2.5)", nullptr, 2.5},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("{") + c.member + "}";
        // A good record goes first, so the error has to name record 1 and cannot pass by reporting
        // 0 for everything.
        auto bytes = pack({R"({"unitCode": "R"})", text});
        if (!c.error) {
            auto entries = RecordFile::Read<Entity::StageSenarioEntity>(bytes, kKey, "Data/00007");
            ASSERT_EQ(entries.size(), 2u);
            // The member's own text decides which field is compared. A double holds each 32-bit
            // integer and each float exactly, so one expected type serves both.
            const double got = std::string(c.member).find("startTime") != std::string::npos
                                   ? entries[1].startTime
                                   : static_cast<double>(entries[1].repeatCount);
            EXPECT_EQ(got, c.expect) << c.member;
            continue;
        }
        try {
            RecordFile::Read<Entity::StageSenarioEntity>(bytes, kKey, "Data/00007");
            // Records the failure and goes on with the other cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << c.member << " was read";
        } catch (const RecordFileError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.record(), 1u) << what;
            EXPECT_NE(what.find("Data/00007: record 1 "), std::string::npos) << what;
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
    }
    // The same rules for the stage headers.
    EXPECT_THROW(RecordFile::Read<Entity::StageEntity>(pack({R"({"stageBackNo": 4294967297})"}), kKey, "h"),
                 RecordFileError);
}

class RecordFileLimitTest : public testsupport::ConfigTest {};

TEST_F(RecordFileLimitTest, AFileLargerThanARecordFileMayBeIsRefusedUnread) {
    // One byte over the limit. The filler is no valid record either: its length byte would be 120,
    // not a multiple of 16. The message checked below therefore shows that the size, not the
    // content, was refused.
    writeAsset("Data/stageinfo", std::string(RecordFile::MaxFileBytes + 1, 'x'));
    try {
        Config::GetStageEntity(1);
        FAIL() << "read a file past the limit";
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Data/stageinfo"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("more than a record file may hold"), std::string::npos) << e.what();
    }
}

}  // namespace
