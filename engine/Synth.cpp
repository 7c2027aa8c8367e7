/*
 * Mixes notes into one mono float buffer and hands it out as a clip. Each add computes a note
 * sample by sample and sums it onto what is there, so notes may overlap. finish scales the whole
 * mix and moves the buffer out, so notes must be added before it. The noise state carries over
 * between notes, so the order of adds can change the samples.
 */
#include "engine/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {

Synth::Synth(double seconds, bool loop, int sampleRate)
    : sampleRate_(sampleRate),
      loop_(loop),
      buffer_(static_cast<std::size_t>(std::max(1.0, std::round(seconds * sampleRate))), 0.0f) {}

float Synth::noteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

void Synth::add(double at, const Note& n) {
    const auto total = static_cast<std::int64_t>(std::round(n.seconds * sampleRate_));
    const auto start = static_cast<std::int64_t>(std::round(at * sampleRate_));
    const auto size = static_cast<std::int64_t>(buffer_.size());
    const float dt = 1.0f / float(sampleRate_);
    double phase = 0.0;
    float held = 0.0f;  // noise holds its value for a period of the pitch
    for (std::int64_t i = 0; i < total; ++i) {
        std::int64_t at_ = start + i;
        // The second modulo brings negative positions into range too: with size 100, -3 becomes 97
        // and 103 becomes 3.
        if (loop_)
            at_ = ((at_ % size) + size) % size;
        else if (at_ < 0 || at_ >= size)
            continue;
        float t = float(i) * dt;
        float u = total > 1 ? float(i) / float(total - 1) : 0.0f;
        // Glides by equal ratios: from 440 to 880 Hz the midpoint is about 622 Hz, not 660.
        float f = n.endFrequency > 0.0f ? n.frequency * std::pow(n.endFrequency / n.frequency, u) : n.frequency;
        if (n.vibrato > 0.0f) f *= 1.0f + n.vibrato * std::sin(2.0f * kPi * 6.0f * t);
        double prev = phase;
        // Summing the phase step by step keeps the wave continuous while the pitch changes.
        phase += double(f) * dt;
        float p = float(phase - std::floor(phase));
        float s = 0.0f;
        switch (n.wave) {
            case Wave::Sine:
                s = std::sin(2.0f * kPi * p);
                break;
            case Wave::Triangle:
                s = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Wave::Square:
                s = p < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Saw:
                s = 2.0f * p - 1.0f;
                break;
            case Wave::Noise:
                if (std::floor(phase) != std::floor(prev) || i == 0) {
                    noise_ = noise_ * 1664525u + 1013904223u;
                    // The top 24 bits fit a float exactly and map to -1 up to just under 1.
                    held = float(noise_ >> 8) / float(1u << 24) * 2.0f - 1.0f;
                }
                s = held;
                break;
        }
        float env = 1.0f;
        if (n.attack > 0.0f && t < n.attack) env = t / n.attack;
        float left = n.seconds - t;
        if (n.release > 0.0f && left < n.release) env = std::min(env, std::max(0.0f, left / n.release));
        buffer_[static_cast<std::size_t>(at_)] += s * env * n.volume;
    }
}

PcmClip Synth::finish(float peak) {
    float loudest = 0.0f;
    for (float s : buffer_) loudest = std::max(loudest, std::abs(s));
    PcmClip clip;
    clip.sampleRate = sampleRate_;
    clip.samples = std::move(buffer_);
    // A silent mix stays as it is, which avoids dividing by zero.
    if (loudest > 0.0f)
        for (float& s : clip.samples) s *= peak / loudest;
    buffer_.clear();
    return clip;
}

}  // namespace engine
