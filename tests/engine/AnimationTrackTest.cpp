/*
 * Checks the arithmetic of animation tracks and the event order of clips, with no engine or scene.
 * The plain sample(time) is first tested against worked numbers and then serves as the reference
 * for the faster forms, which take a cursor, return fewer numbers or report a span in which the
 * value holds. Those comparisons are exact, often bit for bit, because the forms must be
 * interchangeable and not merely close.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "engine/AnimationClip.h"
#include "engine/AnimationTrack.h"

using engine::AnimatedProperty;
using engine::AnimationTrack;

namespace {

// A time and the value expected there from each kind of interpolation over the same three keys.
struct SampleCase {
    float time;
    float linear;
    float step;
};

class TrackSample : public ::testing::TestWithParam<SampleCase> {};

// Keys 0.2 -> 10, 0.6 -> 30, 1.0 -> 0, added out of order.
TEST_P(TrackSample, InterpolatesBetweenKeysAndHoldsOutside) {
    AnimationTrack linear("a", AnimatedProperty::Rotation);
    AnimationTrack step("a", AnimatedProperty::Rotation, AnimationTrack::Interpolation::Step);
    for (auto* t : {&linear, &step}) {
        // The last key goes in first, so the samples come out right only if addKey sorts by time.
        t->addKey(1.0f, {0});
        t->addKey(0.2f, {10});
        t->addKey(0.6f, {30});
    }
    EXPECT_NEAR(linear.sample(GetParam().time)[0], GetParam().linear, 1e-4f);
    EXPECT_NEAR(step.sample(GetParam().time)[0], GetParam().step, 1e-4f);
}

// At 0.3 the linear track is a quarter of the way from 10 to 30, so 15; at 0.9 it is three
// quarters of the way from 30 to 0, so 7.5. The step track keeps the earlier key's value until the
// next key's time. 0.0 and 4.0 lie outside the keys and give the first and last value.
INSTANTIATE_TEST_SUITE_P(Times, TrackSample,
                         ::testing::Values(SampleCase{0.0f, 10, 10}, SampleCase{0.2f, 10, 10}, SampleCase{0.3f, 15, 10},
                                           SampleCase{0.6f, 30, 30}, SampleCase{0.9f, 7.5f, 30}, SampleCase{1.0f, 0, 0},
                                           SampleCase{4.0f, 0, 0}));

// The cursor only speeds the search up: forward play, a loop wrap, jumps
// either way and stale or nonsense cursors give the stateless value.
TEST(AnimationTrack, SamplingFromACursorGivesTheSameValueWhateverTheCursor) {
    AnimationTrack t("a", AnimatedProperty::Position);
    // The gaps are uneven and the second number grows as a square, so a sample taken from the
    // wrong segment gives a visibly different value.
    const float times[] = {0.1f, 0.35f, 0.5f, 0.8f, 1.3f, 1.9f};
    for (std::size_t i = 0; i < std::size(times); ++i)
        t.addKey(times[i], {static_cast<float>(i), static_cast<float>(i * i), -static_cast<float>(i), 0});
    const float walk[] = {0.0f,  0.1f, 0.2f,  0.35f, 0.36f, 0.5f, 0.79f, 0.8f, 1.0f, 1.6f, 1.9f, 2.5f,  // forward
                          0.15f, 0.4f,                                                                  // wrapped
                          1.5f,  0.3f, 1.85f, 0.11f, -1.0f, 0.7f};                                      // jumps
    // With six keys, 0, 3 and 5 are real key indexes and 1000 lies past the end. SIZE_MAX would
    // wrap to 0 if one were added to it before a range check.
    for (std::size_t start : {std::size_t{0}, std::size_t{3}, std::size_t{5}, std::size_t{1000}, SIZE_MAX}) {
        // Declared outside the walk, so what one sample leaves in it is where the next one starts;
        // that is how playback uses it.
        std::size_t cursor = start;
        for (float time : walk) {
            EXPECT_EQ(t.sample(time, cursor), t.sample(time)) << "time " << time << ", first cursor " << start;
        }
    }
}

// At the first and last key's time their value comes back bit for bit (a
// -0 stays -0) whatever segment the cursor is on, an inner key's time gives
// what the stateless sample gives, and a sample of fewer numbers gives
// exactly those numbers of the full value.
TEST(AnimationTrack, KeyTimesGiveTheKeyExactlyAndFewerNumbersMatchTheFullValue) {
    AnimationTrack t("a", AnimatedProperty::Position);
    t.addKey(0.0f, {-0.0f, -0.0f, 1, 2});
    t.addKey(0.5f, {-0.0f, 3, -0.0f, 4});
    t.addKey(1.0f, {2, -0.0f, 5, -0.0f});
    // Compared as floats, -0 and 0 are equal, so a lost sign shows only in the bits.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (float time : {0.0f, 0.5f, 1.0f})
        for (std::size_t start : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
            std::size_t cursor = start;
            const AnimationTrack::Value v = t.sample(time, cursor);
            // For the outer keys, time * 2 is the key's index: 0 gives 0 and 1 gives 2. The inner
            // key is compared with the plain sample instead, because interpolation can turn -0
            // into 0 there: -0 + 0 is 0.
            const AnimationTrack::Value key =
                time == 0.5f ? t.sample(time) : t.keys()[static_cast<std::size_t>(time * 2.0f)].value;
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(bits(v[i]), bits(key[i])) << time << " " << start;
        }
    for (float time : {0.1f, 0.25f, 0.5f, 0.7f, 0.99f}) {
        // Each width gets its own cursor, so neither search is helped by the other.
        std::size_t c1 = 0, c3 = 0;
        const AnimationTrack::Value full = t.sample(time);
        const AnimationTrack::Value one = t.sample<1>(time, c1);
        const AnimationTrack::Value three = t.sample<3>(time, c3);
        EXPECT_EQ(bits(one[0]), bits(full[0])) << time;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bits(three[i]), bits(full[i])) << time;
    }
}

// The span a sample reports as held gives the same value, bit for bit, at
// every time in it (its ends and the times just inside them), and is empty
// where the value moves with the time.
TEST(AnimationTrack, HeldSpanGivesTheSameValueThroughout) {
    // The four tracks cover the ways a value can hold: outside the keys of a linear track, between
    // the keys of a step track, everywhere with a single key, and with no keys at all.
    AnimationTrack linear("a", AnimatedProperty::Position);
    AnimationTrack step("a", AnimatedProperty::Position, AnimationTrack::Interpolation::Step);
    AnimationTrack single("a", AnimatedProperty::Scale);
    for (auto* t : {&linear, &step}) {
        t->addKey(0.2f, {-0.0f, 1, 2, 0});
        t->addKey(0.6f, {3, 4, 5, 0});
        t->addKey(1.0f, {6, -0.0f, 8, 0});
    }
    single.addKey(0.5f, {1, 2, 3, 0});
    AnimationTrack empty("a", AnimatedProperty::Rotation);
    const auto bits = [](const AnimationTrack::Value& v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v[0]), std::bit_cast<std::uint32_t>(v[1]),
                                            std::bit_cast<std::uint32_t>(v[2])};
    };
    // Counted so that the test can't pass with one of the two branches below never taken.
    int held = 0, moving = 0;
    for (const AnimationTrack* t : {&linear, &step, &single, &empty}) {
        for (float time : {-1.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.99f, 1.0f, 3.0f}) {
            std::size_t cursor = 0;
            // Starts as a valid but wrong span, so a sample that forgets to set it is caught: 5 to
            // 7 contains none of the times tried.
            AnimationTrack::Span span{5.0f, 7.0f};  // whatever was there before
            const AnimationTrack::Value v = t->sample<3>(time, cursor, span);
            EXPECT_EQ(bits(v), bits(t->sample(time))) << time;
            // An empty span is one whose start isn't below its end. Written as a negation, it also
            // covers a bound that isn't a number.
            if (!(span.from < span.until)) {
                ++moving;
                EXPECT_FALSE(span.holds(time));
                continue;
            }
            ++held;
            EXPECT_TRUE(span.holds(time)) << time;
            const float inf = std::numeric_limits<float>::infinity();
            // Tries both ends and their nearest neighbours inside. An end may be infinite, so the
            // last two probes are limited to -100 and 100 to give ordinary times as well.
            for (float at : {span.from, std::nextafter(span.from, inf), std::nextafter(span.until, -inf),
                             std::max(span.from, -100.0f), std::min(std::nextafter(span.until, -inf), 100.0f)}) {
                // A neighbour can fall outside a very short span, where nothing is promised about
                // the value.
                if (!span.holds(at)) continue;
                std::size_t c = 0;
                EXPECT_EQ(bits(t->sample(at, c)), bits(v)) << "sampled at " << time << ", again at " << at;
            }
            // Where a linear value starts to move, the span ends.
            if (t == &linear && std::isfinite(span.until)) {
                // The span must also not be cut short: at its end the linear value has to differ
                // already.
                EXPECT_NE(bits(t->sample(span.until)), bits(v)) << time;
            }
        }
    }
    EXPECT_GT(held, 0);
    EXPECT_GT(moving, 0);
}

TEST(AnimationTrack, AllComponentsOfAValueInterpolate) {
    AnimationTrack t("", AnimatedProperty::Color);
    t.addKey(0.0f, {1, 0, 0.5f, 1});
    t.addKey(2.0f, {0, 1, 0.5f, 0});
    // A quarter of the way through the two seconds: 1 to 0 gives 0.75, 0 to 1 gives 0.25, and
    // equal keys stay at 0.5.
    auto v = t.sample(0.5f);
    EXPECT_FLOAT_EQ(v[0], 0.75f);
    EXPECT_FLOAT_EQ(v[1], 0.25f);
    EXPECT_FLOAT_EQ(v[2], 0.5f);
    EXPECT_FLOAT_EQ(v[3], 0.75f);
}

TEST(AnimationTrack, FlagsHoldTheLastKeyAndAKeyAtTheSameTimeReplaces) {
    AnimationTrack t("fx", AnimatedProperty::Active, AnimationTrack::Interpolation::Linear);
    // Linear was asked for, but a flag has nothing between off and on, so the track turns itself
    // into a step track.
    EXPECT_EQ(t.interpolation(), AnimationTrack::Interpolation::Step);
    t.addKey(0.0f, {0});
    t.addKey(1.0f, {1});
    EXPECT_EQ(t.sample(0.99f)[0], 0.0f);
    EXPECT_EQ(t.sample(1.0f)[0], 1.0f);
    // The same time again: the number of keys stays at two, and later samples read the new 0
    // instead of the old 1.
    t.addKey(1.0f, {0});
    EXPECT_EQ(t.keys().size(), 2u);
    EXPECT_EQ(t.sample(1.5f)[0], 0.0f);
}

// Names written out must be readable again for the six properties listed; an unknown name gives no
// value rather than some default property.
TEST(AnimationTrack, PropertyNamesRoundTrip) {
    for (auto p : {AnimatedProperty::Position, AnimatedProperty::Rotation, AnimatedProperty::Scale,
                   AnimatedProperty::Color, AnimatedProperty::Active, AnimatedProperty::ColliderEnabled})
        EXPECT_EQ(AnimationTrack::parseProperty(AnimationTrack::propertyName(p)), p);
    EXPECT_FALSE(AnimationTrack::parseProperty("alpha").has_value());
}

// "a" arrives after "b" but belongs before it, and the two events at 0.5 must keep the order they
// were added in, since handlers at one moment may depend on each other. An event exactly at the
// clip's length is allowed.
TEST(AnimationClip, EventsStayInTimeOrderAndEqualTimesKeepTheirOrder) {
    engine::AnimationClip clip("c", 1.0f);
    clip.addEvent(0.5f, "b");
    clip.addEvent(0.1f, "a");
    clip.addEvent(0.5f, "c");
    clip.addEvent(1.0f, "d");
    std::vector<std::string> names;
    for (const auto& e : clip.events()) names.push_back(e.operation);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
}

}  // namespace
