/*
 * Checks how script text becomes sections of timed actions and how bad input is reported. Most
 * texts go through a string stream into SceneScript::Parse under the fixed name "s.script", so an
 * expected message can spell out file and line. The file tests write real files into a temporary
 * folder and go through SceneScript::Load. Two helpers turn an exception into its message and
 * success into "", which lets good and bad input share one comparison.
 */
#include "game/scenes/SceneScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using Com::Quenby::Ostral::BattleScript;
using Com::Quenby::Ostral::SceneScript;

namespace {

SceneScript Parse(const std::string& text) {
    std::istringstream in(text);
    return SceneScript::Parse(in, "s.script");
}

// The message of the error a text raises, or "" when it parses.
std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The message of the error loading a file raises, or "" when it loads.
std::string LoadError(const std::string& path) {
    try {
        SceneScript::Load(path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// A stream that gives its text and then fails, as a device that breaks off.
class BreakingBuffer : public std::streambuf {
public:
    explicit BreakingBuffer(std::string text) : text_(std::move(text)) {}

protected:
    int_type underflow() override {
        // The second call comes once the text is used up. The istream's own read functions catch
        // this exception and set badbit instead of passing it on, since the exception mask is left
        // at its default. Parse therefore sees input that stopped, and has to tell a failure from
        // a normal end.
        if (given_) throw std::runtime_error("device error");
        given_ = true;
        // The get area points straight into text_, so the buffer has to outlive the stream that
        // reads it and text_ must not change meanwhile.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        // Returns the first character without asking whether there is one, so the text given must
        // not be empty.
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    bool given_ = false;
};

TEST(SceneScriptTest, WithoutSectionsTheWholeFileIsTheBattle) {
    auto s = Parse("# a battle\n3 repeat 5 2 tap 1\n\n50 drag 900 300\n");
    EXPECT_FALSE(s.sectioned());
    ASSERT_EQ(s.sections().size(), 1u);
    EXPECT_EQ(s.sections()[0].scene, "");
    EXPECT_FALSE(s.Battle().empty());
    // The only section has an empty scene name, so a lookup by scene finds nothing, even for
    // BattleStage. Battle() is the way to reach these actions.
    EXPECT_EQ(s.SectionFor("BattleStage", 1), nullptr);
}

TEST(SceneScriptTest, TheNthSectionOfASceneIsForItsNthLoad) {
    // Sections keep file order, so Start owns indexes 0 and 2: its first load gets 0, its second
    // gets 2 and a third gets null. The blanks around "2 press BtnAgree" must not hinder parsing.
    auto s = Parse("@Start\n1 press BtnTopmenu\n@Terms\n  2 press BtnAgree  \n@Start\n1 quit\n@BattleStage\n3 tap 1\n");
    ASSERT_TRUE(s.sectioned());
    ASSERT_EQ(s.sections().size(), 4u);
    // Comparing addresses shows that SectionFor points into the script's own list and does not
    // hand out a copy.
    EXPECT_EQ(s.SectionFor("Start", 1), &s.sections()[0]);
    EXPECT_EQ(s.SectionFor("Terms", 1), &s.sections()[1]);
    EXPECT_EQ(s.SectionFor("Start", 2), &s.sections()[2]);
    EXPECT_EQ(s.SectionFor("Start", 3), nullptr);
    EXPECT_EQ(s.SectionFor("Topmenu", 1), nullptr);
    EXPECT_FALSE(s.Battle().empty());
    // Once a script has sections, only a BattleStage section can fill Battle(); here there is
    // none.
    EXPECT_TRUE(Parse("@Start\n1 quit\n").Battle().empty());
}

TEST(SceneScriptTest, LinesThatDoNotParseNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 tap 1\n@Start\n", "s.script:2: actions before the first @SceneName"},
        {"@\n", "s.script:1: a section is @SceneName"},
        {"@Two words\n", "s.script:1: a section is @SceneName"},
        {"@Start\n\n1 dance\n", "s.script:3: unknown action 'dance'"},
        {"press BtnAgree\n", "s.script:1: expected TIME ACTION"},
        {"1 tap 6\n", "tap needs a slot from 1 to 5"},
        {"1 press\n", "press needs an object name"},
        {"1 click 10\n", "click needs X Y"},
        {"1 click 10 y\n", "click needs X Y"},
        {"1 drag 10\n", "drag needs X1 X2, or FROM TO"},
        {"1 drag 10 BtnOk\n", "drag: each end is an object name or X,Y"},
        {"1 drag 10,x BtnOk\n", "drag: '10,x' is not X,Y"},
        {"1 type\n", "type needs a text"},
        {"1 key Escape\n", "key needs Backspace or Return"},
        {"1 quit now\n", "unexpected 'now'"},
        {"1 repeat 0 1 quit\n", "repeat needs N EVERY ACTION"},
        {"1 repeat 3 -1 quit\n", "repeat needs N EVERY ACTION"},
        {"1 repeat 3 1\n", "repeat needs N EVERY ACTION"},
        {"0 repeat 100000000 0.0 tap 1\n",
         "s.script:1: repeat 100000000 times is more than the 100000 a script may ask for"},
        {"0 repeat 99999999999999999999 0.0 tap 1\n", "repeat needs N EVERY ACTION"},
        // A list's actions in all are bounded as one repeat is.
        {"0 repeat 100000 0 tap 1\n0 repeat 100000 0 levelup\n0 rush\n",
         "s.script:3: the actions come to more than the 200000 a script may ask for"},
        {"0 repeat 100000 0 tap 1\n5 quit\n0 repeat 100000 0 levelup\n",
         "s.script:3: the actions come to more than the 200000 a script may ask for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(ErrorOf(c.text).find(c.error), std::string::npos) << ErrorOf(c.text);
    }
    // At the limits it parses, and nothing is written out in advance; each
    // section has its own.
    EXPECT_EQ(ErrorOf("0 repeat 100000 0.0 tap 1\n"), "");
    // 100000 + 99999 + 1 comes to exactly 200000. The table's row with two full repeats and a rush
    // comes to 200001 and is refused at its third line.
    EXPECT_EQ(ErrorOf("0 repeat 100000 0 tap 1\n0 repeat 99999 0 levelup\n0 rush\n"), "");
    // Section A alone uses up the 200000 and B adds 100000, so one count kept across the whole
    // file would refuse this text.
    EXPECT_EQ(ErrorOf("@A\n0 repeat 100000 0 tap 1\n0 repeat 100000 0 rush\n@B\n0 repeat 100000 0 tap 1\n"), "");
}

// Only a regular file of bounded size is read: a device or a folder would
// give no lines (an empty script, a battle played without it) or never end.
TEST(SceneScriptTest, LoadReadsOnlyARegularFileOfBoundedSize) {
    testsupport::TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before Load opens it.
    std::ofstream(dir / "ok.script") << "1 tap 1\n";
    std::filesystem::create_directory(dir / "folder");
    const auto big = dir / "big.script";
    std::ofstream(big).close();
    // Growing the file by resizing gives it the length 16777217, one byte over the limit, without
    // writing that much data.
    std::filesystem::resize_file(big, SceneScript::kMaxFileBytes + 1);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {(dir / "ok.script").string(), ""},
        {(dir / "missing.script").string(),
         "cannot read script " + (dir / "missing.script").string() + ": no such file"},
        {(dir / "folder").string(), "cannot read script " + (dir / "folder").string() + ": not a regular file"},
        {"/dev/zero", "cannot read script /dev/zero: not a regular file"},
        {big.string(), "script " + big.string() + " is 16777217 bytes, more than the 16777216 a script may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LoadError(c.path), c.error);
    }
    // At the limit it is read.
    std::filesystem::resize_file(big, 0);
    // The tail "\n1 quit\n" is 8 characters, so the filler is the limit less 8. Being all '#', it
    // forms one long comment line ahead of a real action.
    std::ofstream(big) << std::string(SceneScript::kMaxFileBytes - 8, '#') << "\n1 quit\n";
    EXPECT_EQ(std::filesystem::file_size(big), SceneScript::kMaxFileBytes);
    EXPECT_EQ(LoadError(big.string()), "");
}

TEST(SceneScriptTest, AReadErrorIsAnErrorNotTheEndOfTheScript) {
    BreakingBuffer buffer("1 tap 1\n");
    std::istream in(&buffer);
    try {
        SceneScript::Parse(in, "s.script");
        ADD_FAILURE() << "a script that breaks off parsed";
    } catch (const std::runtime_error& e) {
        // The first line arrives whole, and the failure comes while the second is being fetched,
        // hence the 2.
        EXPECT_STREQ(e.what(), "s.script:2: read error");
    }
}

}  // namespace
