/*
 * Writes clips as mono 16-bit PCM in RIFF WAVE form and works out playing times from such bytes.
 * encode puts a fixed 44-byte header before the samples, while duration walks the chunks, so it
 * does not depend on that layout.
 */
#include "engine/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

std::vector<std::uint8_t> WavFile::encode(const PcmClip& clip) {
    const auto n = static_cast<std::uint32_t>(clip.samples.size());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + n * 2);
    // Shifting out single bytes, lowest first, gives RIFF's little-endian order whatever the
    // host's order is.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    u32(36 + n * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(n * 2);
    for (float s : clip.samples) {
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

std::optional<double> WavFile::duration(const std::vector<std::uint8_t>& b) {
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
               std::uint32_t(b[at + 3]) << 24;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = u32(at + 4);
        // The byte rate lies 8 bytes into the chunk's body, so 12 body bytes must be present.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 8 + 12 <= b.size()) bytesPerSecond = u32(at + 8 + 8);
        if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The fmt chunk has to come before data, or there is no rate to divide by.
            if (bytesPerSecond == 0) return std::nullopt;
            return double(size) / double(bytesPerSecond);
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace engine
