/*
 * Simulates playback by arithmetic on engine time instead of sound output. Starting a clip looks
 * up its length, takes a slot in the voice table and stores the time at which it will end; later
 * queries compare that end with the current engine time, so nothing has to be updated per frame.
 * Starts and stops are also written to two bounded rings, which are separate from the voice table.
 */
#include "engine/HeadlessAudio.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/WavFile.h"

namespace engine {

namespace {
bool soundFileExists(Engine& engine, std::string_view name) {
    std::string base = "Sounds/" + std::string(name);
    return engine.resources().exists(base + ".wav") || engine.resources().exists(base + ".ogg");
}
}  // namespace

// Stores the length under the clip's name, so later plays find it in lengths_ and do not read the
// file again. Without a .wav, or when reading it throws or gives no duration, the default length
// is stored.
double HeadlessAudio::fileSeconds(std::string_view name) {
    std::string wav = "Sounds/" + std::string(name) + ".wav";
    double seconds = defaultSeconds;
    if (engine_.resources().exists(wav)) {
        try {
            if (auto d = WavFile::duration(engine_.resources().bytes(wav))) seconds = *d;
        } catch (const std::exception&) {
        }
    }
    lengths_[std::string(name)] = seconds;
    return seconds;
}

bool HeadlessAudio::hasClip(std::string_view name) const {
    return lengths_.find(name) != lengths_.end() || soundFileExists(engine_, name);
}

template <typename T>
T& HeadlessAudio::Ring<T>::next() {
    if (items.size() < kRecordLimit) {
        ++count;
        return items.emplace_back();
    }
    // The slot still holds its old entry, so the caller must assign every field.
    return items[count++ % kRecordLimit];
}

template <typename T>
std::vector<T> HeadlessAudio::Ring<T>::inOrder() const {
    if (items.size() < kRecordLimit) return items;
    std::vector<T> out;
    out.reserve(items.size());
    // With 1030 entries written, 1030 % 1024 = 6: slot 6 holds the oldest entry, and the walk
    // wraps round to end at slot 5.
    for (std::size_t i = 0; i < items.size(); ++i) out.push_back(items[(count + i) % kRecordLimit]);
    return out;
}

HeadlessAudio::Running* HeadlessAudio::find(Voice voice) {
    for (Running& r : running_)
        if (r.voice == voice) return &r;
    return nullptr;
}

const HeadlessAudio::Running* HeadlessAudio::find(Voice voice) const {
    return const_cast<HeadlessAudio*>(this)->find(voice);
}

AudioBackend::Voice HeadlessAudio::play(const AudioClip& clip, float volume, bool loop) {
    // A missing clip is logged once; later plays of that name return here silently.
    if (reported_.count(clip.name)) return kNoVoice;
    double length = defaultSeconds;
    if (auto it = lengths_.find(clip.name); it != lengths_.end()) {
        length = it->second;
    } else if (soundFileExists(engine_, clip.name)) {
        length = fileSeconds(clip.name);
    } else {
        reported_.insert(clip.name);
        engine_.log().error("sound '{}': no such clip (not synthesised, no Sounds/{}.wav or .ogg)", clip.name,
                            clip.name);
        return kNoVoice;
    }
    Voice v = next_++;
    const double now = engine_.time().time();
    // A slot of a stopped or finished voice is reused, so the table is as
    // large as the most voices ever playing at once.
    auto slot = std::find_if(running_.begin(), running_.end(),
                             [&](const Running& r) { return r.voice == kNoVoice || (!r.loop && now >= r.end); });
    Running& r = slot != running_.end() ? *slot : running_.emplace_back();
    // Reusing a slot drops its former voice number, which then reads as not playing and at volume
    // 0.
    r = {v, now + length, loop, volume};
    Played& p = played_.next();
    p.clip.assign(clip.name);  // into the slot's own capacity once the ring is full
    p.volume = volume;
    p.loop = loop;
    p.time = now;
    p.voice = v;
    return v;
}

void HeadlessAudio::stop(Voice voice) {
    if (Running* r = find(voice)) {
        // A voice that ran out but still has its slot is recorded as stopped too.
        r->voice = kNoVoice;
        stopped_.next() = voice;
    }
}

void HeadlessAudio::setVolume(Voice voice, float volume) {
    if (Running* r = find(voice)) r->volume = volume;
}

bool HeadlessAudio::isPlaying(Voice voice) const {
    // Free slots carry kNoVoice, so searching for it could match one.
    const Running* r = voice == kNoVoice ? nullptr : find(voice);
    return r && (r->loop || engine_.time().time() < r->end);
}

std::vector<HeadlessAudio::Played> HeadlessAudio::played() const { return played_.inOrder(); }

std::vector<AudioBackend::Voice> HeadlessAudio::stopped() const { return stopped_.inOrder(); }

std::vector<std::string> HeadlessAudio::playedClips() const {
    std::vector<std::string> out;
    for (const auto& p : played()) out.push_back(p.clip);
    return out;
}

// Empties the records only: running voices, known lengths and the names already reported stay.
void HeadlessAudio::clear() {
    played_ = {};
    stopped_ = {};
}

float HeadlessAudio::volumeOf(Voice voice) const {
    const Running* r = voice == kNoVoice ? nullptr : find(voice);
    return r ? r->volume : 0.0f;
}

}  // namespace engine
