#pragma once

#include <map>
#include <set>
#include <string>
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
class SdlAudio final : public AudioBackend {
public:
    // Opens the device. Throws EngineError when there is none.
    explicit SdlAudio(Engine& engine);
    ~SdlAudio() override;

    // Provides an SdlAudio as the engine's AudioBackend, or, with no device,
    // a silent HeadlessAudio and one log line saying so.
    static AudioBackend& provide(Engine& engine);

    static constexpr int kChannels = 32;

    bool hasDevice() const override { return true; }
    void addClip(const std::string& name, PcmClip clip) override;
    bool hasClip(std::string_view name) const override;
    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;

private:
    Mix_Chunk* chunk(const std::string& name);
    int channelOf(Voice voice) const;

    Engine& engine_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> reported_;
    std::vector<Voice> channelVoice_;
    Voice next_ = 1;
};

}  // namespace engine
