/*
 * Checks the easing curves on their own and as used by tweens. One table of known values feeds two
 * parameterised suites: the first calls applyEase() directly, the second moves an object and reads
 * its position after a number of frames. Further tests walk whole curves for overshoot and
 * direction, and pin the curve a tween follows when none is chosen.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    float atQuarter;
    float atHalf;
};

// Reference values of the closed forms at t = 0.25 and 0.5.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f},
    {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndFollowsItsCurve) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::applyEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(engine::applyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Outside [0, 1] the progress is clamped.
    EXPECT_FLOAT_EQ(engine::applyEase(c.ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 1.5f), 1.0f);
}

// EngineTest already is a ::testing::Test, so the parameter comes from the interface alone.
class EaseInTween : public testsupport::EngineTest, public ::testing::WithParamInterface<EaseCase> {};

// The tween itself must use the curve: a 1 s move at 30 frames per second is
// at half its time after 15 frames.
TEST_P(EaseInTween, MoveFollowsTheCurve) {
    const EaseCase& c = GetParam();
    auto& o = scene().createObject("mover");
    engine::Tween::moveTo(o, {10, 0, 0}, 1.0f).ease(c.ease);
    frames(15);
    // With InBack this is negative: 10 * -0.0877 is about -0.88, behind the starting point.
    EXPECT_NEAR(o.worldPosition().x, 10.0f * c.atHalf, 1e-3f);
    frames(15);
    EXPECT_FLOAT_EQ(o.worldPosition().x, 10.0f);
}

// Both suites may be called All, since the fixture's name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(All, EaseCurve, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(All, EaseInTween, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseShape, ElasticOvershootsAndBackPullsBelowZero) {
    float maxElastic = 0.0f, minBack = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        maxElastic = std::max(maxElastic, engine::applyEase(Ease::OutElastic, t));
        minBack = std::min(minBack, engine::applyEase(Ease::InBack, t));
    }
    // The table's points miss these extremes: there OutElastic reaches 1.015625 and InBack
    // -0.0877, both short of the bounds, so the curves are walked in hundredths.
    EXPECT_GT(maxElastic, 1.03f);
    EXPECT_LT(minBack, -0.09f);
}

TEST(EaseShape, MonotoneCurvesNeverGoBack) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutExpo}) {
        // Starting at 0 makes a first value below zero fail too; equal neighbours are allowed.
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = engine::applyEase(e, static_cast<float>(i) / 100.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

class DefaultEase : public testsupport::EngineTest {};

TEST_F(DefaultEase, IsExponentialEaseOut) {
    auto& o = scene().createObject("mover");
    engine::Tween::moveTo(o, {10, 0, 0}, 1.0f);
    frames(15);
    // 10 * 0.96875 is OutExpo at half time; OutQuad would give 7.5 here.
    EXPECT_NEAR(o.worldPosition().x, 9.6875f, 1e-3f);
}

}  // namespace
