#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class Engine;

// Plays nothing and remembers the last kRecordLimit sounds played and
// voices stopped: tests read what was played, at which engine time, how
// loud. A voice of a known clip plays for the clip's length in engine time
// (fixed steps, so it replays the same); a clip known only as a file lasts
// as long as its WAV data says (`defaultSeconds` for other formats).
// Memory stays bounded however long it runs (the headless programs play
// every battle's sounds here), and once the record is full a sound costs no
// allocation.
class HeadlessAudio final : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        double time = 0.0;  // engine time when it started
        Voice voice = kNoVoice;
    };

    explicit HeadlessAudio(Engine& engine) : engine_(engine) {}

    bool hasDevice() const override { return false; }
    void addClip(const std::string& name, PcmClip clip) override { lengths_[name] = clip.seconds(); }
    bool hasClip(std::string_view name) const override;
    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;

    static constexpr std::size_t kRecordLimit = 1024;

    // The sounds played, oldest first (the last kRecordLimit).
    std::vector<Played> played() const;
    std::vector<std::string> playedClips() const;
    // The voices stopped, oldest first (the last kRecordLimit).
    std::vector<Voice> stopped() const;
    float volumeOf(Voice voice) const;
    void clear();
    // Voices kept track of: those playing, and finished ones not yet reused.
    std::size_t voiceSlots() const { return running_.size(); }

    double defaultSeconds = 1.0;

private:
    double fileSeconds(std::string_view name);

    struct Running {
        Voice voice = kNoVoice;  // kNoVoice: a free slot
        double end = 0;
        bool loop = false;
        float volume = 0;
    };
    // The last kRecordLimit entries; `count` were ever written, the oldest
    // kept at count % kRecordLimit once the ring is full.
    template <typename T>
    struct Ring {
        std::vector<T> items;
        std::size_t count = 0;
        T& next();
        std::vector<T> inOrder() const;
    };
    Running* find(Voice voice);
    const Running* find(Voice voice) const;

    Engine& engine_;
    std::map<std::string, double, std::less<>> lengths_;
    std::vector<Running> running_;
    std::set<std::string, std::less<>> reported_;
    Ring<Played> played_;
    Ring<Voice> stopped_;
    Voice next_ = 1;
};

}  // namespace engine
