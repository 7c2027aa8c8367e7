/*
 * Tests two helpers: Base64 over a chosen text encoding, and saving and loading objects as XML
 * files. The Base64 cases compare with values from an independent encoder and then decode them
 * back. The XML tests supply a small type with its own conversion functions and pass it through a
 * real file in a temporary folder.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "game/core/QuenbyBase64.h"
#include "game/core/XmlUtil.h"
#include "support/EngineFixture.h"

using namespace Com::Quenby::Ostral::Utility;

namespace {

TEST(QuenbyBase64Test, EncodesTheBytesOfTheNamedEncoding) {
    struct Case {
        const char* encoding;
        const char* text;
        const char* base64;  // from an independent encoder
    };
    const Case cases[] = {
        {"UTF-8", "Ostral ステージ", "T3N0cmFsIOOCueODhuODvOOCuA=="},
        {"SHIFT_JIS", "日本", "k/qWew=="},
        {"UTF-16LE", "ab", "YQBiAA=="},
        {"UTF-8", "", ""},
    };
    for (const auto& c : cases) {
        QuenbyBase64 b64(c.encoding);
        EXPECT_EQ(b64.Encode(c.text), c.base64) << c.encoding;
        EXPECT_EQ(b64.Decode(c.base64), c.text) << c.encoding;
    }
}

TEST(QuenbyBase64Test, RejectsWhatItCannotRead) {
    // An unknown encoding is refused by the constructor, before any text is handled.
    EXPECT_THROW(QuenbyBase64("NO-SUCH-ENCODING"), std::invalid_argument);
    QuenbyBase64 b64("UTF-8");
    // Three characters are not a whole group of four, and the next input holds a character outside
    // the Base64 alphabet.
    EXPECT_THROW(b64.Decode("abc"), std::invalid_argument);
    EXPECT_THROW(b64.Decode("ab!="), std::invalid_argument);
    EXPECT_THROW(b64.Decode("/w=="), std::invalid_argument);  // 0xFF is not UTF-8
}

struct Sample {
    int level = 0;
    std::string name;
};
void to_xml(pugi::xml_node& parent, const Sample& s) {
    auto n = parent.append_child("Sample");
    n.append_child("level").text() = s.level;
    n.append_child("name").text() = s.name.c_str();
}
void from_xml(const pugi::xml_node& parent, Sample& s) {
    auto n = parent.child("Sample");
    // pugixml returns an empty node for a missing child, and reading from it yields 0 and "".
    // Without this check a file with another root would load as a default Sample.
    if (!n) throw XmlError("no Sample element");
    s.level = n.child("level").text().as_int();
    s.name = n.child("name").text().as_string();
}

TEST(XmlUtilTest, RoundTripReplacesAnExistingFile) {
    testsupport::TempDir dir;
    auto file = dir / "sample.xml";
    // The old content is longer than the new, so a write that did not truncate would leave a tail
    // behind the XML.
    std::ofstream(file) << "old content that is much longer than the new one will be, surely";
    // The name needs escaping for & and < and holds non-ASCII text, so both must survive the trip.
    Sample sample{4, "勇者 & <co>"};
    EXPECT_EQ(&XmlUtil::Seialize(file, sample), &sample);
    Sample read = XmlUtil::Deserialize<Sample>(file);
    EXPECT_EQ(read.level, 4);
    EXPECT_EQ(read.name, "勇者 & <co>");
}

TEST(XmlUtilTest, ErrorsPropagate) {
    testsupport::TempDir dir;
    EXPECT_THROW(XmlUtil::Deserialize<Sample>(dir / "missing.xml"), XmlError);
    std::ofstream(dir / "bad.xml") << "<Sample><level>";
    EXPECT_THROW(XmlUtil::Deserialize<Sample>(dir / "bad.xml"), XmlError);
    std::ofstream(dir / "other.xml") << "<Other/>";
    EXPECT_THROW(XmlUtil::Deserialize<Sample>(dir / "other.xml"), XmlError);
    Sample sample;
    // Saving does not create missing folders; it reports the failure as XmlError.
    EXPECT_THROW(XmlUtil::Seialize(dir / "no-such-dir" / "x.xml", sample), XmlError);
}

}  // namespace
