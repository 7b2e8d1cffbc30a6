/*
 * Checks how AnimationCurve reads before, between and after its keys, with a table of points
 * against one curve and a second test that grows a curve from empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace {

using engine::anim::AnimationCurve;
using engine::anim::CurveInterpolation;

struct CurvePoint {
    CurveInterpolation interpolation;
    float time;
    float expected;
};

class CurveEvaluationTest : public ::testing::TestWithParam<CurvePoint> {};

// Keys given out of order, with a jump from 10 to 20 at 1.
TEST_P(CurveEvaluationTest, ReadsBetweenAndAroundItsKeys) {
    const CurvePoint& point = GetParam();
    const AnimationCurve curve({{2, 40}, {0, 0}, {1, 10}, {1, 20}}, point.interpolation);
    EXPECT_NEAR(curve.Evaluate(point.time), point.expected, 1e-5);
}

// In time order the values are 0, 10, 20, 40 at 0, 1, 1, 2. Smooth at 1.75 is 0.75 of the way from
// 20 to 40: 0.75 * 0.75 * (3 - 2 * 0.75) = 0.84375, and 20 + 20 * 0.84375 = 36.875. Past either
// end the nearest key's value holds.
INSTANTIATE_TEST_SUITE_P(
    Points, CurveEvaluationTest,
    ::testing::Values(CurvePoint{CurveInterpolation::Linear, -1, 0}, CurvePoint{CurveInterpolation::Linear, 0.5f, 5},
                      CurvePoint{CurveInterpolation::Linear, 1, 20}, CurvePoint{CurveInterpolation::Linear, 1.5f, 30},
                      CurvePoint{CurveInterpolation::Linear, 3, 40}, CurvePoint{CurveInterpolation::Step, 0.99f, 0},
                      CurvePoint{CurveInterpolation::Step, 1.5f, 20}, CurvePoint{CurveInterpolation::Step, 2, 40},
                      CurvePoint{CurveInterpolation::Smooth, 0.25f, 1.5625f},
                      CurvePoint{CurveInterpolation::Smooth, 0.5f, 5},
                      CurvePoint{CurveInterpolation::Smooth, 1.75f, 36.875f}));

TEST(AnimationCurveTest, WithoutKeysReadsZeroAndAddedKeysKeepTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(1), 0);
    curve.AddKey(1, 10);
    curve.AddKey(0, 0);
    // A second key at time 1 goes after the first, and a read at exactly 1 takes the later one.
    curve.AddKey(1, 30);
    EXPECT_EQ(curve.keys(), (std::vector<AnimationCurve::Key>{{0, 0}, {1, 10}, {1, 30}}));
    EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-5);
    EXPECT_EQ(curve.Evaluate(1), 30);
}

}  // namespace
