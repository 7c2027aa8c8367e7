#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class Engine;

// Sound through SDL2_mixer. Every voice is a mixer channel; a voice number
// stays valid until its channel is given to another sound, so a finished or
// reused channel answers "not playing" without a callback from the audio
// thread. Clips: synthesised ones handed to addClip, else the files
// Sounds/<name>.wav or .ogg, decoded on first use.
//
// The device opens on a thread of its own. Until it is open, clips are kept
// and voices asked for are kept (they count as playing) and start when it
// opens; any call after that settles it. With no device it runs silent
// (voices are not played) and one log line says so.
class SdlAudio final : public AudioBackend {
public:
    explicit SdlAudio(Engine& engine);
    ~SdlAudio() override;

    // Provides an SdlAudio as the engine's AudioBackend.
    static AudioBackend& provide(Engine& engine);

    static constexpr int kChannels = 32;

    // Waits for the device to open (or to be found missing).
    bool hasDevice() const override;
    void update() override;
    void addClip(const std::string& name, PcmClip clip) override;
    bool hasClip(std::string_view name) const override;
    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;

private:
    enum class State { Opening, Open, Silent };
    struct Pending {
        Voice voice;
        std::string clip;
        float volume;
        bool loop;
    };
    // Takes the opener's outcome once it is known (with `wait`, waits for it).
    void settle(bool wait);
    bool start(const std::string& name, float volume, bool loop, Voice voice);
    Pending* pending(Voice voice);
    Mix_Chunk* chunk(const std::string& name);
    int channelOf(Voice voice) const;

    Engine& engine_;
    State state_ = State::Opening;
    std::thread opener_;
    std::atomic<bool> opened_{false};  // the opener is done: error_ is final
    std::string error_;                // why the device did not open
    std::vector<std::pair<std::string, PcmClip>> pendingClips_;
    std::vector<Pending> pendingPlays_;
    std::set<std::string, std::less<>> clipNames_;  // clips added while not open
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> reported_;
    std::vector<Voice> channelVoice_;
    Voice next_ = 1;
};

}  // namespace engine
