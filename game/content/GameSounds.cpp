/*
 * Builds the game's sound effects and music in code, as PCM clips mixed from simple waves. A
 * builder function opens a Synth of a given length, adds notes at start times in seconds and
 * finishes the mix at one of the two peak levels above or below it in loudness. The recipes table
 * ties clip names to builders, and the three public functions all walk that table: one fills the
 * audio backend, one makes a single clip by name and one lists the names. A new sound therefore
 * needs a builder and a table entry, and nothing else here.
 */
#include "game/content/GameSounds.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/AudioBackend.h"
#include "engine/Synth.h"

namespace Com::Quenby::Ostral {

namespace {

using engine::Synth;
using Wave = engine::Synth::Wave;

// Effects share one peak so none is louder than another; music sits lower.
constexpr float kEffectPeak = 0.45f;
constexpr float kMusicPeak = 0.32f;

float hz(int midi) { return Synth::noteFrequency(midi); }

// Fields not set here, such as attack, vibrato and endFrequency, keep the defaults of Synth::Note;
// callers change them on the returned note before adding it.
Synth::Note note(Wave w, float f, float seconds, float volume = 1.0f, float release = 0.05f) {
    Synth::Note n;
    n.wave = w;
    n.frequency = f;
    n.seconds = seconds;
    n.volume = volume;
    n.release = release;
    return n;
}

// The release is 60% of the length, so a sweep fades over its second half instead of stopping
// short: a 0.06 s click gets a release of 0.036 s.
Synth::Note glide(Wave w, float from, float to, float seconds, float volume = 1.0f) {
    auto n = note(w, from, seconds, volume, seconds * 0.6f);
    n.endFrequency = to;
    return n;
}

// The tone falls to 70% of its starting pitch, so 1400 slides to 980 and 700 to 490. The 12 ms
// noise burst gives the attack its edge.
engine::PcmClip click(float pitch) {
    Synth s(0.08);
    s.add(0, glide(Wave::Sine, pitch, pitch * 0.7f, 0.06f));
    s.add(0, note(Wave::Noise, 6000, 0.012f, 0.25f, 0.01f));
    return s.finish(kEffectPeak);
}

engine::PcmClip levelUp() {
    Synth s(0.7);
    // A rising C major arpeggio, one step every 0.09 s. The last step starts at 0.27 s and lasts
    // 0.35 s, ending at 0.62 s inside the 0.7 s clip.
    int steps[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        s.add(i * 0.09, note(Wave::Triangle, hz(steps[i]), 0.35f, 0.8f, 0.25f));
        s.add(i * 0.09, note(Wave::Sine, hz(steps[i] + 12), 0.3f, 0.3f, 0.25f));
    }
    return s.finish(kEffectPeak);
}

engine::PcmClip summon() {
    Synth s(0.5);
    s.add(0, glide(Wave::Noise, 800, 5000, 0.45f, 0.6f));
    s.add(0.05, glide(Wave::Sine, 300, 900, 0.35f, 0.5f));
    return s.finish(kEffectPeak);
}

engine::PcmClip horn() {
    Synth s(1.0);
    auto a = note(Wave::Saw, hz(50), 0.9f, 0.5f, 0.3f);
    a.attack = 0.08f;
    a.vibrato = 0.01f;
    s.add(0, a);
    // The second voice keeps the attack and vibrato set above and changes pitch and volume: 57 is
    // seven semitones over 50, a fifth.
    a.frequency = hz(57);
    a.volume = 0.35f;
    s.add(0, a);
    return s.finish(kEffectPeak);
}

engine::PcmClip thud() {
    Synth s(0.25);
    s.add(0, glide(Wave::Sine, 160, 45, 0.2f));
    s.add(0, note(Wave::Noise, 900, 0.05f, 0.4f, 0.04f));
    return s.finish(kEffectPeak);
}

engine::PcmClip sparkle() {
    Synth s(0.45);
    int notes[] = {91, 96, 100, 103};
    for (int i = 0; i < 4; ++i) s.add(i * 0.04, note(Wave::Sine, hz(notes[i]), 0.25f, 0.6f, 0.2f));
    return s.finish(kEffectPeak);
}

engine::PcmClip crackle() {
    Synth s(0.4);
    // The i % 3 term makes the pops uneven: they start at 0, 0.055, 0.11, 0.135, 0.19, 0.245 and
    // 0.27 s, while their frequency climbs from 3000 to 7200.
    for (int i = 0; i < 7; ++i)
        s.add(i * 0.045 + (i % 3) * 0.01, note(Wave::Noise, 3000 + i * 700, 0.03f, 0.8f, 0.02f));
    s.add(0, glide(Wave::Noise, 1200, 300, 0.35f, 0.4f));
    return s.finish(kEffectPeak);
}

engine::PcmClip squelch() {
    Synth s(0.35);
    auto n = glide(Wave::Triangle, 220, 90, 0.3f);
    n.vibrato = 0.08f;
    s.add(0, n);
    s.add(0, note(Wave::Noise, 400, 0.15f, 0.3f, 0.1f));
    return s.finish(kEffectPeak);
}

engine::PcmClip boom() {
    Synth s(1.0);
    s.add(0, glide(Wave::Sine, 120, 30, 0.8f));
    s.add(0, glide(Wave::Noise, 2000, 150, 0.9f, 0.9f));
    return s.finish(kEffectPeak);
}

// A four-chord loop: chords as MIDI roots, one per bar.
engine::PcmClip battleLoop() {
    // Seconds per beat at 140 beats a minute, about 0.429. Eight bars of four beats give the 32
    // beats of the clip, about 13.7 s; the length must stay a whole number of bars or the loop
    // restarts off the beat.
    const double beat = 60.0 / 140.0;
    const int roots[] = {45, 41, 43, 40, 45, 41, 43, 44};  // A F G E  A F G G#
    Synth s(beat * 32, true);
    for (int bar = 0; bar < 8; ++bar) {
        double t0 = bar * 4 * beat;
        for (int e = 0; e < 8; ++e) {
            // Eighth notes alternate between the root and its octave, which makes the bass bounce.
            int octave = (e % 2) ? 12 : 0;
            s.add(t0 + e * beat / 2, note(Wave::Saw, hz(roots[bar] + octave), float(beat * 0.45), 0.45f, 0.04f));
            s.add(t0 + e * beat / 2, note(Wave::Noise, 9000, 0.03f, 0.12f, 0.02f));  // hat
        }
        for (int b = 0; b < 4; ++b) {
            s.add(t0 + b * beat, glide(Wave::Sine, 140, 45, 0.16f, 1.0f));                // kick
            if (b % 2) s.add(t0 + b * beat, note(Wave::Noise, 2500, 0.12f, 0.5f, 0.1f));  // snare
        }
    }
    // The lead: a short call over the last four bars.
    const int lead[] = {69, 72, 76, 74, 72, 71, 69, 68};
    // Lead notes come two beats apart from beat 16. The eighth starts at beat 30 and holds 1.8
    // beats, so it ends at 31.8, before the loop point at 32.
    for (int i = 0; i < 8; ++i) {
        auto n = note(Wave::Square, hz(lead[i] + 12), float(beat * 1.8), 0.25f, 0.2f);
        n.vibrato = 0.006f;
        s.add(16 * beat + i * 2 * beat, n);
    }
    return s.finish(kMusicPeak);
}

engine::PcmClip menuLoop() {
    const double beat = 60.0 / 84.0;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};  // C Am F G
    Synth s(beat * 16, true);
    for (int bar = 0; bar < 4; ++bar) {
        double t0 = bar * 4 * beat;
        s.add(t0, note(Wave::Sine, hz(chords[bar][0] - 24), float(beat * 3.9), 0.5f, 0.8f));
        // The chord tones cycle by i % 3 and the second half of the bar moves up an octave: the
        // first chord plays 60, 64, 67, 60, 76, 79, 72, 76.
        for (int i = 0; i < 8; ++i)
            s.add(t0 + i * beat / 2,
                  note(Wave::Triangle, hz(chords[bar][i % 3] + (i >= 4 ? 12 : 0)), float(beat * 0.9), 0.3f, 0.5f));
    }
    return s.finish(kMusicPeak);
}

// Plays pairs of MIDI note and length in beats, one after another. Notes sound 0.3 s past their
// slot to overlap the next, and the extra 0.6 s of clip leaves room for the last one. The
// "bgm_win" phrase has 5 beats of 0.25 s, so its clip lasts 1.85 s.
engine::PcmClip phrase(std::initializer_list<std::pair<int, double>> notes, double beat, Wave wave) {
    double total = 0;
    for (auto& n : notes) total += n.second;
    Synth s(total * beat + 0.6);
    double t = 0;
    for (auto& [m, len] : notes) {
        s.add(t, note(wave, hz(m), float(len * beat + 0.3), 0.6f, 0.3f));
        s.add(t, note(Wave::Sine, hz(m - 12), float(len * beat + 0.3), 0.3f, 0.3f));
        t += len * beat;
    }
    return s.finish(kMusicPeak);
}

// Built once, on the first call. The order of entries is also the order of registration and of
// SoundNames.
const std::vector<std::pair<const char*, std::function<engine::PcmClip()>>>& recipes() {
    static const std::vector<std::pair<const char*, std::function<engine::PcmClip()>>> list = {
        {"se_click", [] { return click(1400); }},
        {"se_cancel", [] { return click(700); }},
        {"se_levelup", levelUp},
        {"se_summon", summon},
        {"se_rush", horn},
        {"se_hit_thud", thud},
        {"se_hit_sparkle", sparkle},
        {"se_hit_crackle", crackle},
        {"se_hit_squelch", squelch},
        {"se_boom", boom},
        {"bgm_menu", menuLoop},
        {"bgm_battle", battleLoop},
        {"bgm_win",
         [] {
             return phrase({{72, 0.5}, {72, 0.5}, {72, 0.5}, {76, 1.5}, {79, 2}}, 0.25, Wave::Square);
         }},
        {"bgm_draw",
         [] {
             return phrase({{67, 1}, {65, 1}, {67, 2}}, 0.35, Wave::Triangle);
         }},
        {"bgm_lose",
         [] {
             return phrase({{67, 1}, {63, 1}, {60, 2.5}}, 0.4, Wave::Triangle);
         }},
    };
    return list;
}

}  // namespace

// An empty skip is tested first because calling an empty std::function throws. The name is checked
// before make() runs, so a skipped clip costs no synthesis.
void RegisterSounds(engine::AudioBackend& audio, const std::function<bool(const std::string&)>& skip) {
    for (const auto& [name, make] : recipes())
        if (!skip || !skip(name)) audio.addClip(name, make());
}

// Synthesises afresh on each call and keeps no copy; a name outside the table gives nullopt.
std::optional<engine::PcmClip> MakeSound(const std::string& name) {
    for (const auto& [n, make] : recipes())
        if (name == n) return make();
    return std::nullopt;
}

std::vector<std::string> SoundNames() {
    std::vector<std::string> out;
    for (const auto& r : recipes()) out.push_back(r.first);
    return out;
}

}  // namespace Com::Quenby::Ostral
