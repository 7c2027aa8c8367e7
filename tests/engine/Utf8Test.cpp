/*
 * Runs valid and broken byte strings through the UTF-8 check and the two converters, and compares
 * them with a table. Display text gets one replacement character per bad byte, log text gets a hex
 * escape.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string text;
    bool valid;
    std::string displayable;
    // Stricter than the validity check: line feeds and NULs are escaped although they are valid,
    // and a backslash is doubled, so a literal "\x41" cannot be taken for an escape.
    std::string loggable;
};

TEST(Utf8, ValidTextPassesAndEveryBadByteIsReplacedOrEscaped) {
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"plain", true, "plain", "plain"},
        {"通信に失敗", true, "通信に失敗", "通信に失敗"},
        {"\xF0\x9F\x8E\x81", true, "\xF0\x9F\x8E\x81", "\xF0\x9F\x8E\x81"},
        {"a\xFF"
         "b",
         false, "a" + fffd + "b", "a\\xFFb"},
        {"\xC3", false, fffd, "\\xC3"},                  // cut short
        {"\xC0\xAF", false, fffd + fffd, "\\xC0\\xAF"},  // overlong '/'
        {"\xE0\x80\xAF", false, fffd + fffd + fffd, "\\xE0\\x80\\xAF"},
        {"\xED\xA0\x80", false, fffd + fffd + fffd, "\\xED\\xA0\\x80"},                  // a surrogate
        {"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"line\nforged", true, "line\nforged", "line\\x0Aforged"},
        {std::string("nul\0x", 5), true, std::string("nul\0x", 5), "nul\\x00x"},
        {"a\\x41", true, "a\\x41", "a\\\\x41"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::utf8::isValid(c.text), c.valid) << c.loggable;
        EXPECT_EQ(engine::utf8::toDisplayable(c.text), c.displayable) << c.loggable;
        // Whatever went in, the displayable form must itself be valid.
        EXPECT_TRUE(engine::utf8::isValid(engine::utf8::toDisplayable(c.text))) << c.loggable;
        EXPECT_EQ(engine::utf8::toLoggable(c.text), c.loggable) << c.loggable;
    }
}

}  // namespace
