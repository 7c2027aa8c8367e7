#pragma once

#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

// Plays clips through the engine's AudioBackend. `play` restarts the source's
// own clip (looping when `loop`); `playOneShot` adds an overlapping sound
// that `stop` also ends. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    const AudioClip& clip() const { return clip_; }
    void setClip(AudioClip clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1, applies to what is playing too
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    void play();
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;

    void start() override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    AudioBackend& backend() const;

    AudioClip clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
    struct OneShot {
        AudioBackend::Voice voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
