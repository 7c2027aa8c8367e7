#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// RIFF WAVE files of 16-bit PCM: what the build writes synthesised sounds as.
class WavFile {
public:
    // A mono 16-bit file of the samples (clipped to -1..1).
    static std::vector<std::uint8_t> encode(const PcmClip& clip);
    // Length in seconds of a PCM WAV file; empty when it is not one.
    static std::optional<double> duration(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
