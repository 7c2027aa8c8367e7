/*
 * Reads bytes in order from a borrowed span; reads move one shared position that never passes the
 * end, so Remaining cannot wrap.
 */
#include "game/core/ByteArrayStream.h"

#include <algorithm>

#include "game/core/EndOfStreamError.h"

namespace Com::Quenby::Ostral::Utility {

std::uint8_t ByteArrayStream::ReadByte() {
    if (pos_ >= bytes_.size()) throw EndOfStreamError();
    return bytes_[pos_++];
}

std::vector<std::uint8_t> ByteArrayStream::ReadBytes(int num) {
    if (num <= 0 || pos_ >= bytes_.size()) throw EndOfStreamError();
    // With 3 bytes left, asking for 8 returns 3. The cast relies on the check above, as a negative
    // num would become huge.
    std::size_t n = std::min(static_cast<std::size_t>(num), Remaining());
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
    return out;
}

int ByteArrayStream::PeekChar() const { return pos_ < bytes_.size() ? bytes_[pos_] : -1; }

}  // namespace Com::Quenby::Ostral::Utility
