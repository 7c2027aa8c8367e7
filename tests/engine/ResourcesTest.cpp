/*
 * Checks how engine::Resources finds, parses, caches and refuses files. The fixture fills two
 * temporary roots, both holding a shared.json, so a lookup shows which root wins. Raw bytes are
 * asked for by full name, while JSON is asked for without its extension.
 */
#include <fstream>

#include "engine/Errors.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : res_(low_.path()) {
        res_.addRoot(high_.path());
        std::filesystem::create_directories(low_ / "Data");
        std::filesystem::create_directories(high_ / "UnitInfomation");
        // The explicit length keeps all three bytes; built from the literal alone, the string
        // would end at the zero after 0x01.
        std::ofstream(low_ / "Data/stageinfo", std::ios::binary) << std::string("\x01\x00\xff", 3);
        std::ofstream(low_ / "shared.json") << R"({"from": "low"})";
        std::ofstream(high_ / "shared.json") << R"({"from": "high"})";
        std::ofstream(high_ / "UnitInfomation/01002.json") << R"({"life": 10})";
        std::ofstream(high_ / "broken.json") << R"({"life": )";
    }
    // Declared before res_ because members are built in this order, and res_ takes low_'s path in
    // its initializer.
    testsupport::TempDir low_, high_;
    engine::Resources res_;
};

TEST_F(ResourcesTest, BytesByPathAndRootOrder) {
    auto b = res_.bytes("Data/stageinfo");
    EXPECT_EQ(b, (std::vector<std::uint8_t>{0x01, 0x00, 0xff}));
    EXPECT_EQ(res_.json("shared").at("from"), "high");
    EXPECT_TRUE(res_.exists("Data/stageinfo"));
    EXPECT_FALSE(res_.exists("Data/00001"));
}

TEST_F(ResourcesTest, JsonIsCachedAfterFirstLoad) {
    const auto& first = res_.json("UnitInfomation/01002");
    EXPECT_EQ(first.at("life"), 10);
    // The file now says 99, yet the cached 10 must come back, in the very same object.
    std::ofstream(high_ / "UnitInfomation/01002.json") << R"({"life": 99})";
    const auto& again = res_.json("UnitInfomation/01002");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again.at("life"), 10);
}

TEST_F(ResourcesTest, ErrorsNameThePath) {
    struct Case {
        const char* path;
        bool json;
        const char* expected;
    } cases[] = {
        {"Data/missing", false, "Data/missing': not found"},
        {"UnitInfomation/99999", true, "UnitInfomation/99999.json': not found"},
        {"broken", true, "broken.json': malformed JSON"},
        {"../etc/passwd", false, "not a valid resource path"},
        {"/etc/passwd", false, "not a valid resource path"},
    };
    for (const auto& c : cases) {
        try {
            if (c.json)
                res_.json(c.path);
            else
                res_.bytes(c.path);
            ADD_FAILURE() << c.path;
        } catch (const engine::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Seen from low_, this path climbs out and returns to a file that exists, so false shows the
    // ".." itself is refused.
    EXPECT_FALSE(res_.exists("../" + low_.path().filename().string() + "/shared.json"));
}

}  // namespace
