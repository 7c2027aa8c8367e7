#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Com::Quenby::Ostral::Utility {

// A forward-only reader over bytes it does not own; the bytes must outlive it.
class ByteArrayStream {
public:
    ByteArrayStream() = default;
    explicit ByteArrayStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next byte; EndOfStreamError at the end.
    std::uint8_t ReadByte();
    // The next min(num, remaining) bytes; EndOfStreamError when num <= 0 or
    // nothing remains. A short read at the end is not an error.
    std::vector<std::uint8_t> ReadBytes(int num);
    // The next byte as 0..255 without advancing, or -1 at the end.
    int PeekChar() const;

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace Com::Quenby::Ostral::Utility
