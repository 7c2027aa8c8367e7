#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Synth.h"
#include "engine/sdl/SdlAudio.h"

namespace {

engine::EngineOptions quiet() {
    engine::EngineOptions o;
    o.logToStderr = false;
    return o;
}

TEST(SdlAudio, NoDeviceMeansSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Engine engine(quiet());
    auto& audio = engine::SdlAudio::provide(engine);
    EXPECT_FALSE(audio.hasDevice());  // the device opens beside: wait before the setting goes
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.play({"anything"}, 1.0f, false), engine::AudioBackend::kNoVoice);
    EXPECT_EQ(&engine::AudioBackend::of(engine), &audio);
    int lines = 0;
    for (const auto& l : engine.log().captured())
        if (l.text.find("runs silent") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// A card ALSA cannot find: its library's complaints reach the log at debug
// level and nothing reaches the terminal.
TEST(SdlAudio, AlsaErrorsGoToTheLogNotTheTerminal) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "no-such-card", 1);
    engine::Engine engine(quiet());
    engine.log().setLevel("debug");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine::SdlAudio::provide(engine).hasDevice());
    const std::string terminal = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("ALSA_CARD");
    EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
    bool logged = false;
    for (const auto& l : engine.log().captured())
        logged |= l.level == spdlog::level::debug && l.text.rfind("ALSA lib", 0) == 0;
    EXPECT_TRUE(logged);
}

// The device opens beside the main thread: what is played meanwhile
// counts as playing and starts once it is open.
TEST(SdlAudio, VoicesAskedForWhileTheDeviceOpensStartWhenItIsOpen) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Engine engine(quiet());
    auto& audio = engine::SdlAudio::provide(engine);
    engine::Synth s(0.05);
    s.add(0, {});
    audio.addClip("blip", s.finish());
    auto loop = audio.play({"blip"}, 0.5f, true);
    auto dropped = audio.play({"blip"}, 0.5f, true);
    audio.stop(dropped);
    EXPECT_TRUE(audio.isPlaying(loop));
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_TRUE(audio.hasClip("blip"));
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_FALSE(audio.isPlaying(dropped));
    SDL_Delay(100);
    EXPECT_TRUE(audio.isPlaying(loop));  // a loop, on the mixer now
    audio.stop(loop);
    EXPECT_FALSE(audio.isPlaying(loop));
}

TEST(SdlAudio, VoicesPlayStopAndEndOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Engine engine(quiet());
    auto& audio = engine::SdlAudio::provide(engine);
    ASSERT_TRUE(audio.hasDevice());
    engine::Synth s(0.05);
    s.add(0, {});
    audio.addClip("blip", s.finish());
    auto loop = audio.play({"blip"}, 0.5f, true);
    auto once = audio.play({"blip"}, 1.0f, false);
    EXPECT_TRUE(audio.isPlaying(loop));
    EXPECT_TRUE(audio.isPlaying(once));
    // A looping voice doesn't end by itself, so stop() has to end it.
    audio.stop(loop);
    EXPECT_FALSE(audio.isPlaying(loop));
    // An unknown clip gives kNoVoice and a log line with its name.
    EXPECT_EQ(audio.play({"missing"}, 1.0f, false), engine::AudioBackend::kNoVoice);
    EXPECT_TRUE(engine.log().contains("'missing'"));
    // A one-shot of 50 ms is over well within a second of real time.
    for (int i = 0; i < 100 && audio.isPlaying(once); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio.isPlaying(once));
}

}  // namespace
