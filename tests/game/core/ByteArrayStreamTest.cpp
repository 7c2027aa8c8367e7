/*
 * Pins down how the byte stream behaves at its end: peeking returns -1, while reading throws.
 */
#include "game/core/ByteArrayStream.h"

#include <gtest/gtest.h>

#include "game/core/EndOfStreamError.h"

using Com::Quenby::Ostral::Utility::ByteArrayStream;
using Com::Quenby::Ostral::Utility::EndOfStreamError;

namespace {

// FAIL() records the failure and returns; an exception of another type is not caught here and
// fails the calling test.
void expectEndOfStream(const std::function<void()>& f) {
    try {
        f();
        FAIL() << "no error";
    } catch (const EndOfStreamError& e) {
        EXPECT_STREQ(e.what(), "error");
    }
}

TEST(ByteArrayStreamTest, ReadsForwardWithShortReadAtTheEnd) {
    const std::vector<std::uint8_t> bytes = {0xFF, 1, 2, 3, 4, 5};
    ByteArrayStream s(bytes);
    EXPECT_EQ(s.PeekChar(), 255);  // a byte 0xFF is not the end
    EXPECT_EQ(s.ReadByte(), 0xFF);
    EXPECT_EQ(s.ReadBytes(1), (std::vector<std::uint8_t>{1}));
    // Ten bytes are asked for and four are left: a partial read is returned, and only a read that
    // starts at the end throws.
    EXPECT_EQ(s.ReadBytes(10), (std::vector<std::uint8_t>{2, 3, 4, 5}));
    EXPECT_EQ(s.PeekChar(), -1);
    expectEndOfStream([&] { s.ReadByte(); });
    expectEndOfStream([&] { s.ReadBytes(1); });
}

TEST(ByteArrayStreamTest, NonPositiveCountsAndEmptyStreams) {
    const std::vector<std::uint8_t> bytes = {7, 8};
    ByteArrayStream s(bytes);
    // Zero and negative counts throw even with two bytes unread, and leave the position at 0.
    expectEndOfStream([&] { s.ReadBytes(0); });
    expectEndOfStream([&] { s.ReadBytes(-3); });
    EXPECT_EQ(s.Position(), 0u);
    ByteArrayStream none;
    EXPECT_EQ(none.PeekChar(), -1);
    expectEndOfStream([&] { none.ReadByte(); });
}

}  // namespace
