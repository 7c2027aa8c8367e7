#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A sound by name: one the program synthesised and handed to the audio
// backend (AudioBackend::addClip), else the file "Sounds/<name>.wav" or
// ".ogg" in the assets.
struct AudioClip {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

inline void from_json(const nlohmann::json& j, AudioClip& c) { c.name = j.get<std::string>(); }
inline void to_json(nlohmann::json& j, const AudioClip& c) { j = c.name; }

// Mono PCM samples in -1..1, what a synthesiser makes.
struct PcmClip {
    int sampleRate = 44100;
    std::vector<float> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace engine
