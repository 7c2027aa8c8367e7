/*
 * Tracks one main voice and a list of one-shot voices, and passes volume changes and stops on to
 * them. Methods return early when neither exists, which avoids creating an audio service just to
 * do nothing.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

AudioBackend& AudioSource::backend() const { return AudioBackend::of(engine()); }

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return;
    auto& b = backend();
    if (voice_ != AudioBackend::kNoVoice) b.setVolume(voice_, volume_);
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.5 plays at 0.25.
    for (const auto& s : oneShots_) b.setVolume(s.voice, volume_ * s.scale);
}

void AudioSource::start() {
    if (playOnAwake_) play();
}

void AudioSource::play() {
    auto& b = backend();
    // Stops the previous voice first, since overwriting its handle would leave it beyond the reach
    // of stop. One-shots play on.
    if (voice_ != AudioBackend::kNoVoice) b.stop(voice_);
    voice_ = clip_.empty() ? AudioBackend::kNoVoice : b.play(clip_, volume_, loop_);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.empty()) return;
    auto& b = backend();
    // Forget finished one-shots so the list stays short.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !b.isPlaying(s.voice); });
    auto v = b.play(clip, volume_ * volumeScale, false);
    // An unknown clip yields kNoVoice, which isn't worth tracking.
    if (v != AudioBackend::kNoVoice) oneShots_.push_back({v, volumeScale});
}

void AudioSource::stop() {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return;
    auto& b = backend();
    if (voice_ != AudioBackend::kNoVoice) b.stop(voice_);
    // Clearing the handles makes a second stop, as from onDisable then onDestroy, do nothing.
    voice_ = AudioBackend::kNoVoice;
    for (const auto& s : oneShots_) b.stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (voice_ == AudioBackend::kNoVoice && oneShots_.empty()) return false;
    auto& b = backend();
    if (voice_ != AudioBackend::kNoVoice && b.isPlaying(voice_)) return true;
    for (const auto& s : oneShots_)
        if (b.isPlaying(s.voice)) return true;
    return false;
}

}  // namespace engine
