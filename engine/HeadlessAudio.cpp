/*
 * Simulates playback against the engine clock, without sound. A clip's length comes from lengths_,
 * filled by addClip or on first play from a file under Sounds/, and fixes the end time of the
 * voice. Running voices are looked up by number, while separate lists record what was played and
 * stopped.
 */
#include "engine/HeadlessAudio.h"

#include "engine/Engine.h"
#include "engine/WavFile.h"

namespace engine {

namespace {
bool soundFileExists(Engine& engine, std::string_view name) {
    std::string base = "Sounds/" + std::string(name);
    return engine.resources().exists(base + ".wav") || engine.resources().exists(base + ".ogg");
}
}  // namespace

double HeadlessAudio::fileSeconds(std::string_view name) {
    std::string wav = "Sounds/" + std::string(name) + ".wav";
    double seconds = defaultSeconds;
    if (engine_.resources().exists(wav)) {
        // An unreadable WAV is not fatal: the default length stands.
        try {
            if (auto d = WavFile::duration(engine_.resources().bytes(wav))) seconds = *d;
        } catch (const std::exception&) {
        }
    }
    // Stored even when it is the default, so the file is read once and a later change of
    // defaultSeconds does not alter it.
    lengths_[std::string(name)] = seconds;
    return seconds;
}

bool HeadlessAudio::hasClip(std::string_view name) const {
    return lengths_.find(name) != lengths_.end() || soundFileExists(engine_, name);
}

AudioBackend::Voice HeadlessAudio::play(const AudioClip& clip, float volume, bool loop) {
    double length = defaultSeconds;
    if (auto it = lengths_.find(clip.name); it != lengths_.end()) {
        length = it->second;
    } else if (soundFileExists(engine_, clip.name)) {
        length = fileSeconds(clip.name);
    } else {
        // The set lets each missing name be logged once; the refused play uses no voice number and
        // is not recorded.
        if (reported_.insert(clip.name).second)
            engine_.log().error("sound '{}': no such clip (not synthesised, no Sounds/{}.wav or .ogg)", clip.name,
                                clip.name);
        return kNoVoice;
    }
    Voice v = next_++;
    double now = engine_.time().time();
    running_[v] = {now + length, loop, volume};
    played_.push_back({clip.name, volume, loop, now, v});
    return v;
}

void HeadlessAudio::stop(Voice voice) {
    // Voices that ran out stay in running_ until stopped, so stopping one late is still recorded,
    // but a second stop is not.
    if (running_.erase(voice) > 0) stopped_.push_back(voice);
}

void HeadlessAudio::setVolume(Voice voice, float volume) {
    if (auto it = running_.find(voice); it != running_.end()) it->second.volume = volume;
}

bool HeadlessAudio::isPlaying(Voice voice) const {
    auto it = running_.find(voice);
    if (it == running_.end()) return false;
    // Started at 2.0 with length 1.5, a voice plays until just before 3.5; a looping one until
    // stopped.
    return it->second.loop || engine_.time().time() < it->second.end;
}

std::vector<std::string> HeadlessAudio::playedClips() const {
    std::vector<std::string> out;
    for (const auto& p : played_) out.push_back(p.clip);
    return out;
}

float HeadlessAudio::volumeOf(Voice voice) const {
    auto it = running_.find(voice);
    return it == running_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
