/*
 * Registers the game's sounds with two audio backends. The first only stores the clips, so that
 * their length, loudness and loop joins can be measured from the samples; the second is the SDL
 * mixer, which has to accept and play one of them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/HeadlessAudio.h"
#include "engine/sdl/SdlAudio.h"
#include "game/content/GameSounds.h"
#include "support/EngineFixture.h"

namespace {

// Keeps the clips themselves, to look at the samples.
class ClipStore final : public engine::AudioBackend {
public:
    bool hasDevice() const override { return false; }
    // A repeated name replaces the earlier clip, so the size check against the name list catches
    // duplicates as well as missing clips.
    void addClip(const std::string& name, engine::PcmClip clip) override { clips[name] = std::move(clip); }
    bool hasClip(std::string_view name) const override { return clips.count(std::string(name)) > 0; }
    Voice play(const engine::AudioClip&, float, bool) override { return kNoVoice; }
    void stop(Voice) override {}
    void setVolume(Voice, float) override {}
    bool isPlaying(Voice) const override { return false; }
    std::map<std::string, engine::PcmClip> clips;
};

float peak(const engine::PcmClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

TEST(GameSounds, EveryClipIsMadeEffectsShareOneLoudnessLoopsHaveNoSeam) {
    ClipStore store;
    Com::Quenby::Ostral::RegisterSounds(store);
    auto names = Com::Quenby::Ostral::SoundNames();
    ASSERT_EQ(store.clips.size(), names.size());
    // A peak cannot be negative, so -1 means no clip of that kind was seen yet; the first one sets
    // the level for the rest.
    float effectPeak = -1;
    float musicPeak = -1;
    for (const auto& name : names) {
        const auto& clip = store.clips.at(name);
        EXPECT_GT(clip.seconds(), 0.05) << name;
        if (name.rfind("se_", 0) == 0) {
            if (effectPeak < 0) effectPeak = peak(clip);
            EXPECT_NEAR(peak(clip), effectPeak, 1e-3f) << name;
            EXPECT_LT(clip.seconds(), 1.5) << name;
        }
        // The music (loops, the win fanfare, the draw and loss phrases) shares its own level, under the effects.
        if (name.rfind("bgm_", 0) == 0) {
            if (musicPeak < 0) musicPeak = peak(clip);
            EXPECT_NEAR(peak(clip), musicPeak, 1e-3f) << name;
        }
    }
    for (const char* music : {"bgm_battle", "bgm_win", "bgm_draw", "bgm_lose"})
        EXPECT_TRUE(store.clips.count(music)) << music;
    // Fails for silent music and also when no music clip set the level.
    EXPECT_GT(musicPeak, 0.0f);
    EXPECT_LT(musicPeak, effectPeak);
    for (const char* loop : {"bgm_battle", "bgm_menu"}) {
        const auto& s = store.clips.at(loop).samples;
        // Where the loop joins, the step is no bigger than between any two neighbours.
        float maxStep = 0;
        // For samples 0.1, 0.3, 0.2 the largest step is 0.2 and the join from last to first is
        // 0.1, which passes.
        for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << loop;
        EXPECT_GT(store.clips.at(loop).seconds(), 8.0) << loop;
    }
}

TEST(GameSounds, TheMixerTakesThemOnTheDummyDevice) {
    // Set before the audio is opened, because SDL reads it when choosing a driver; the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::EngineOptions o;
    o.logToStderr = false;
    engine::Engine engine(std::move(o));
    auto& audio = engine::SdlAudio::provide(engine);
    ASSERT_TRUE(audio.hasDevice());
    Com::Quenby::Ostral::RegisterSounds(audio);
    // Played as a loop, so the voice cannot run out before the checks and only stop ends it.
    auto v = audio.play({"bgm_battle"}, 0.5f, true);
    EXPECT_NE(v, engine::AudioBackend::kNoVoice);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
}

}  // namespace
