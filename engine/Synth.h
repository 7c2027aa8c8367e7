#pragma once

#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// A small additive synthesiser for sound effects and short music loops:
// notes (a waveform, a pitch glide, an attack/decay envelope) mixed at times
// into one mono buffer. A looping buffer wraps what rings past its end onto
// its start, so the loop has no seam. Noise comes from a fixed-seed
// generator: the same recipe always gives the same samples.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    struct Note {
        Wave wave = Wave::Sine;
        float frequency = 440.0f;   // Hz at the start
        float endFrequency = 0.0f;  // Hz at the end (0: no glide)
        float seconds = 0.2f;
        float volume = 1.0f;
        float attack = 0.005f;  // seconds to full volume
        float release = 0.05f;  // seconds of fade at the end
        float vibrato = 0.0f;   // depth as a fraction of the pitch, at 6 Hz
    };

    // A buffer of `seconds`; with `loop` the end joins the start.
    explicit Synth(double seconds, bool loop = false, int sampleRate = 44100);

    void add(double at, const Note& note);
    // Scales the mix so its loudest sample is `peak` and returns it.
    PcmClip finish(float peak = 0.5f);

    static float noteFrequency(int midiNote);

private:
    int sampleRate_;
    bool loop_;
    std::vector<float> buffer_;
    std::uint32_t noise_ = 0x9e3779b9u;
};

}  // namespace engine
