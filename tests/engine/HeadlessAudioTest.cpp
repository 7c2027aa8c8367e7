/*
 * Plays one short silent clip through the headless backend and reads back its records, playing
 * flags and slot count. The fixture registers the clip before each test body runs. The tests
 * advance time with frames(), which lets a one-shot run out without a stop().
 */
#include <gtest/gtest.h>

#include "engine/HeadlessAudio.h"
#include "support/EngineFixture.h"

namespace {

class HeadlessAudioTest : public testsupport::EngineTest {
protected:
    HeadlessAudioTest() {
        engine::PcmClip tenth;
        tenth.samples.assign(4410, 0.0f);  // 0.1 s
        audio_.addClip("hit", tenth);
    }
    engine::HeadlessAudio audio_{engine_};
};

// A headless battle plays thousands of sounds: the record keeps the latest
// in order, and the voice table is as large as the most voices at once.
TEST_F(HeadlessAudioTest, ARunOfManySoundsKeepsTheLatestAndStaysBounded) {
    constexpr int kSounds = 5000;
    engine::AudioBackend::Voice last = engine::AudioBackend::kNoVoice;
    for (int i = 0; i < kSounds; ++i) {
        last = audio_.play({"hit"}, float(i % 10) / 10.0f, false);
        if (i % 3 == 0) audio_.stop(last);
        // Four plays fall between two calls, hence the bound of 4 slots below. The last sound, i =
        // 4999, is followed by such a call, so it has ended without being stopped.
        if (i % 4 == 3) frames(4);  // 4 / 30 s: every earlier hit has ended
    }
    const auto played = audio_.played();
    ASSERT_EQ(played.size(), engine::HeadlessAudio::kRecordLimit);
    EXPECT_EQ(played.back().voice, last);
    EXPECT_FLOAT_EQ(played.back().volume, float((kSounds - 1) % 10) / 10.0f);
    for (std::size_t i = 1; i < played.size(); ++i) ASSERT_EQ(played[i].voice, played[i - 1].voice + 1);
    const auto stopped = audio_.stopped();
    ASSERT_EQ(stopped.size(), engine::HeadlessAudio::kRecordLimit);
    // Sound i has voice i + 1. The last i divisible by 3 is 4998, so 1 + 1666 * 3 = 4999.
    EXPECT_EQ(stopped.back(), engine::AudioBackend::Voice(1 + (kSounds - 1) / 3 * 3));
    EXPECT_LE(audio_.voiceSlots(), 4u);
    EXPECT_FALSE(audio_.isPlaying(last));
    auto fresh = audio_.play({"hit"}, 1.0f, false);
    EXPECT_TRUE(audio_.isPlaying(fresh));
    EXPECT_LE(audio_.voiceSlots(), 4u);
}

TEST_F(HeadlessAudioTest, ALoopKeepsItsVoiceWhileOneShotsComeAndGo) {
    auto loop = audio_.play({"hit"}, 0.5f, true);
    for (int i = 0; i < 50; ++i) {
        audio_.play({"hit"}, 1.0f, false);
        frames(4);
    }
    EXPECT_TRUE(audio_.isPlaying(loop));
    audio_.setVolume(loop, 0.25f);
    EXPECT_FLOAT_EQ(audio_.volumeOf(loop), 0.25f);
    // One slot for the loop, one reused by the one-shots.
    EXPECT_LE(audio_.voiceSlots(), 2u);
    audio_.stop(loop);
    EXPECT_FALSE(audio_.isPlaying(loop));
    audio_.clear();
    EXPECT_TRUE(audio_.played().empty());
}

}  // namespace
