#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class Engine;

// Plays nothing and remembers everything: tests read what was played, at
// which engine time, how loud. A voice of a known clip plays for the clip's
// length in engine time (fixed steps, so it replays the same); a clip known
// only as a file lasts as long as its WAV data says (`defaultSeconds` for
// other formats).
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

    const std::vector<Played>& played() const { return played_; }
    std::vector<std::string> playedClips() const;
    const std::vector<Voice>& stopped() const { return stopped_; }
    float volumeOf(Voice voice) const;
    void clear() { played_.clear(); stopped_.clear(); }

    double defaultSeconds = 1.0;

private:
    double fileSeconds(std::string_view name);

    struct Running {
        double end;
        bool loop;
        float volume;
    };
    Engine& engine_;
    std::map<std::string, double, std::less<>> lengths_;
    std::map<Voice, Running> running_;
    std::set<std::string, std::less<>> reported_;
    std::vector<Played> played_;
    std::vector<Voice> stopped_;
    Voice next_ = 1;
};

}  // namespace engine
