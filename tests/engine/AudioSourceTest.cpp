/*
 * Drives AudioSource against a HeadlessAudio backend that records which voices were started and
 * stopped. The tests act on a source, move time on with frames() at 30 frames a second, and then
 * read the backend's record through audio_. The last ones cover WAV bytes on their own and a sound
 * file found under a resource root, with no clip registered by hand.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/HeadlessAudio.h"
#include "engine/RenderComponents.h"
#include "engine/WavFile.h"
#include "support/EngineFixture.h"

namespace {

class AudioSourceTest : public testsupport::EngineTest {
protected:
    // The engine takes ownership of the backend and audio_ refers to that same object. It stays
    // valid because engine_ belongs to the base class and so outlives this member.
    AudioSourceTest()
        : audio_(static_cast<engine::HeadlessAudio&>(
              engine_.provide<engine::AudioBackend>(std::make_unique<engine::HeadlessAudio>(engine_)))) {
        engine::PcmClip half;
        half.samples.assign(22050, 0.0f);  // 0.5 s
        engine::AudioBackend::of(engine_).addClip("click", half);
        engine::AudioBackend::of(engine_).addClip("battle", half);
    }
    engine::HeadlessAudio& audio_;
};

TEST_F(AudioSourceTest, ServiceIsTheProvidedBackend) {
    EXPECT_EQ(&engine::AudioBackend::of(engine_), static_cast<engine::AudioBackend*>(&audio_));
}

TEST_F(AudioSourceTest, OneShotPlaysForTheClipsLength) {
    auto& s = scene().createObject("se").addComponent<engine::AudioSource>();
    s.setVolume(0.5f);
    s.playOneShot({"click"}, 0.5f);
    ASSERT_EQ(audio_.played().size(), 1u);
    EXPECT_EQ(audio_.played()[0].clip, "click");
    // The source's volume times the shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(audio_.played()[0].volume, 0.25f);
    EXPECT_TRUE(s.isPlaying());
    frames(16);  // 16 / 30 s > 0.5 s
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndDisableStops) {
    auto& o = scene().createObject("bgm");
    auto& s = o.addComponent<engine::AudioSource>();
    s.setClip({"battle"});
    s.setLoop(true);
    s.play();
    // 60 frames are 2 s, four times the 0.5 s clip, so only looping can still keep it playing.
    frames(60);
    EXPECT_TRUE(s.isPlaying());
    s.setVolume(0.3f);
    // The new volume reaches the voice already playing, without another play().
    EXPECT_FLOAT_EQ(audio_.volumeOf(audio_.played().back().voice), 0.3f);
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio_.stopped().size(), 1u);
}

TEST_F(AudioSourceTest, PlayRestartsAndUnknownClipIsLoggedOnce) {
    auto& s = scene().createObject("se").addComponent<engine::AudioSource>();
    s.setClip({"click"});
    s.play();
    s.play();
    // The second play() stops the first voice and starts another: two starts, one stop.
    EXPECT_EQ(audio_.played().size(), 2u);
    EXPECT_EQ(audio_.stopped().size(), 1u);

    s.setClip({"nope"});
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio_.played().size(), 2u);
    int lines = 0;
    // Counts by the quoted clip name, so the rest of the message may change freely.
    for (const auto& l : engine_.log().captured())
        if (l.text.find("'nope'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheFirstFrame) {
    nlohmann::json def = {
        {"components",
         {{{"type", "AudioSource"}, {"clip", "battle"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0.75}}}}};
    engine::registerRenderComponents(engine_.components());
    engine_.templates().instantiate(scene(), def, "bgm");
    // Instantiating alone starts nothing, even with playOnAwake set.
    EXPECT_TRUE(audio_.played().empty());
    frames(1);
    ASSERT_EQ(audio_.playedClips(), std::vector<std::string>{"battle"});
    EXPECT_TRUE(audio_.played()[0].loop);
    EXPECT_FLOAT_EQ(audio_.played()[0].volume, 0.75f);
}

}  // namespace

namespace {

TEST(WavFile, EncodedLengthReadsBackAndOtherBytesAreRefused) {
    engine::PcmClip c;
    c.sampleRate = 22050;
    c.samples.assign(11025, 0.25f);
    auto bytes = engine::WavFile::encode(c);
    // A 44-byte header plus two bytes a sample makes 22094 bytes; 11025 samples at 22050 a second
    // last 0.5 s.
    EXPECT_EQ(bytes.size(), 44u + 11025u * 2u);
    ASSERT_TRUE(engine::WavFile::duration(bytes).has_value());
    EXPECT_DOUBLE_EQ(*engine::WavFile::duration(bytes), 0.5);
    EXPECT_FALSE(engine::WavFile::duration({'R', 'I', 'F', 'F'}).has_value());
    // 30 bytes end inside the 44-byte header.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + 30);
    EXPECT_FALSE(engine::WavFile::duration(truncated).has_value());
}

class HeadlessAudioFileTest : public testsupport::EngineTest {};

TEST_F(HeadlessAudioFileTest, ASoundFilePlaysForItsOwnLength) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Sounds");
    engine::PcmClip c;
    c.samples.assign(44100, 0.0f);  // 1 s
    auto bytes = engine::WavFile::encode(c);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the backend looks for it.
    std::ofstream(dir / "Sounds/chime.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    engine_.resources().addRoot(dir.path());
    auto& audio = engine::AudioBackend::of(engine_);
    EXPECT_TRUE(audio.hasClip("chime"));
    auto v = audio.play({"chime"}, 1.0f, false);
    // 29 frames are about 0.97 s and 31 about 1.03 s, one on each side of the 1 s clip. Frame 30
    // is not checked, as rounding could tip it either way.
    frames(29);
    EXPECT_TRUE(audio.isPlaying(v));
    frames(2);
    EXPECT_FALSE(audio.isPlaying(v));
}

}  // namespace
