#include "game/scenes/SceneScript.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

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

TEST(SceneScriptTest, WithoutSectionsTheWholeFileIsTheBattle) {
    auto s = Parse("# a battle\n3 repeat 5 2 tap 1\n\n50 drag 900 300\n");
    EXPECT_FALSE(s.sectioned());
    ASSERT_EQ(s.sections().size(), 1u);
    EXPECT_EQ(s.sections()[0].scene, "");
    EXPECT_FALSE(s.Battle().empty());
    EXPECT_EQ(s.SectionFor("BattleStage", 1), nullptr);
}

TEST(SceneScriptTest, TheNthSectionOfASceneIsForItsNthLoad) {
    auto s = Parse("@Start\n1 press BtnTopmenu\n@Terms\n  2 press BtnAgree  \n@Start\n1 quit\n@BattleStage\n3 tap 1\n");
    ASSERT_TRUE(s.sectioned());
    ASSERT_EQ(s.sections().size(), 4u);
    EXPECT_EQ(s.SectionFor("Start", 1), &s.sections()[0]);
    EXPECT_EQ(s.SectionFor("Terms", 1), &s.sections()[1]);
    EXPECT_EQ(s.SectionFor("Start", 2), &s.sections()[2]);
    EXPECT_EQ(s.SectionFor("Start", 3), nullptr);
    EXPECT_EQ(s.SectionFor("Topmenu", 1), nullptr);
    EXPECT_FALSE(s.Battle().empty());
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
    EXPECT_EQ(ErrorOf("0 repeat 100000 0 tap 1\n0 repeat 99999 0 levelup\n0 rush\n"), "");
    EXPECT_EQ(ErrorOf("@A\n0 repeat 100000 0 tap 1\n0 repeat 100000 0 rush\n@B\n0 repeat 100000 0 tap 1\n"), "");
}

}  // namespace
