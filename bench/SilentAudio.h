#pragma once

#include <string>
#include <string_view>

#include "engine/AudioBackend.h"

namespace benchsupport {

// A sound device that plays nothing and keeps no record, as a real device
// keeps none: the headless recorder stores every sound played (a map node
// and a log entry each), which is test bookkeeping, not the game's.
class SilentAudio final : public engine::AudioBackend {
public:
    bool hasDevice() const override { return false; }
    void addClip(const std::string&, engine::PcmClip) override {}
    bool hasClip(std::string_view) const override { return true; }
    Voice play(const engine::AudioClip&, float, bool) override { return ++next_; }
    void stop(Voice) override {}
    void setVolume(Voice, float) override {}
    bool isPlaying(Voice) const override { return false; }

private:
    Voice next_ = 0;
};

}  // namespace benchsupport
