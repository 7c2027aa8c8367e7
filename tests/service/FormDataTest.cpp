/*
 * Checks the parsing of form text and the rules for single fields by direct calls, with no service
 * or database. A broken escape makes parse() fail for the whole text, while a missing or repeated
 * field only leaves value() empty for that name. The field rules are tried with accepted values
 * next to ones that break a single rule, such as one character too few or too many.
 */
#include "service/FormData.h"

#include <gtest/gtest.h>

#include "service/FieldRules.h"

namespace servicetest {
namespace {

using service::FieldRules;
using service::FormData;

TEST(FormDataTest, DecodesEscapesAndPlusAndSkipsEmptySegments) {
    // The empty segment between "&&" is dropped, which leaves five fields. "d" has no '=' and
    // still counts as a field, with an empty value.
    auto form = FormData::parse("a=1&&b=x+y%20z&c=&d&e=%E3%81%82%00");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->size(), 5u);
    EXPECT_EQ(form->value("a"), "1");
    EXPECT_EQ(form->value("b"), "x y z");
    EXPECT_EQ(form->value("c"), "");
    EXPECT_EQ(form->value("d"), "");
    // The length 4 is given because the value ends in a decoded NUL, at which a view made from the
    // plain literal would stop.
    EXPECT_EQ(form->value("e"), std::string_view("\xe3\x81\x82\0", 4));
    EXPECT_FALSE(form->value("f"));
}

TEST(FormDataTest, RepeatedFieldHasNoValue) {
    auto form = FormData::parse("a=1&a=2&b=3");
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->value("a"));
    EXPECT_EQ(form->value("b"), "3");
}

TEST(FormDataTest, MalformedEscapesRejectTheWholeText) {
    // "%zz=1" has its bad escape in the name, and in "%%41" the first '%' is followed by "%4",
    // which is not two hex digits.
    for (const char* text : {"a=%", "a=%4", "a=%4g", "%zz=1", "a=1&b=%%41"})
        EXPECT_FALSE(FormData::parse(text)) << text;
    EXPECT_TRUE(FormData::parse("a=%41"));
}

TEST(FormDataTest, QueryOfTarget) {
    EXPECT_EQ(FormData::queryOf("/n?appId=x&langTp=1"), "appId=x&langTp=1");
    EXPECT_EQ(FormData::queryOf("/n"), "");
    EXPECT_EQ(FormData::queryOf("/n?a?b"), "a?b");
}

TEST(FieldRulesTest, Checks) {
    EXPECT_TRUE(FieldRules::isTerminalId("GGABCDEFGHJKLMNPQR"));
    EXPECT_TRUE(FieldRules::isTerminalId("XX2345678923456789"));
    // A valid id has 18 characters; the second and third texts have 17 and 19. The others have the
    // right length but hold a character not allowed in that place.
    for (const char* bad : {"", "GGABCDEFGHJKLMNPQ", "GGABCDEFGHJKLMNPQRS", "GGABCDEFGHJKLMNPQO", "GGABCDEFGHJKLMNPQ1",
                            "G1ABCDEFGHJKLMNPQR", "ggABCDEFGHJKLMNPQR"})
        EXPECT_FALSE(FieldRules::isTerminalId(bad)) << bad;
    EXPECT_TRUE(FieldRules::isGiftCode("Welcome-2027_a"));
    EXPECT_FALSE(FieldRules::isGiftCode(""));
    EXPECT_FALSE(FieldRules::isGiftCode(std::string(33, 'A')));
    EXPECT_FALSE(FieldRules::isGiftCode("A B"));
    EXPECT_TRUE(FieldRules::isDateTime("2027-01-04 23:59:59"));
    for (const char* bad : {"2027-01-04 24:00:00", "2027-00-04 10:00:00", "2027-01-32 10:00:00", "2027-01-04T10:00:00",
                            "2027-1-04 10:00:00", "2027-01-04 10:00:0a"})
        EXPECT_FALSE(FieldRules::isDateTime(bad)) << bad;
    EXPECT_EQ(FieldRules::integer("-12", -20, 20), -12);
    EXPECT_EQ(FieldRules::integer("2147483647", 0, 2147483647), 2147483647);
    // Only "21" is a well-formed number, one above the range. The twenty nines do not fit in 64
    // bits, so overflow has to be refused too.
    for (const char* bad : {"", "-", "+1", "1.0", "99999999999999999999", "21", " 1"})
        EXPECT_FALSE(FieldRules::integer(bad, -20, 20)) << bad;
}

}  // namespace
}  // namespace servicetest
