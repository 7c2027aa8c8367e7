#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"

namespace engine {

class Engine;

// What the engine needs of a sound device: clips by name, voices that play,
// stop and change volume. The device implementation and the headless one
// (which records what was played) sit behind this.
class AudioBackend {
public:
    using Voice = std::uint32_t;  // 0: nothing is playing
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioBackend() = default;

    // The engine's audio service, a headless one when none was provided.
    // Provide a device under this interface type:
    // engine.provide<AudioBackend>(std::make_unique<...>(...)).
    static AudioBackend& of(Engine& engine);

    // True when sound really reaches a device.
    virtual bool hasDevice() const = 0;
    // A clip made by the program; replaces one of the same name.
    virtual void addClip(const std::string& name, PcmClip clip) = 0;
    virtual bool hasClip(std::string_view name) const = 0;

    // Starts a voice; kNoVoice when the clip is unknown (logged once per name).
    virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    // Called once a frame on the main thread (finished voices, device events).
    virtual void update() {}
};

}  // namespace engine
