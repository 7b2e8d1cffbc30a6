/*
 * Checks the sampled quadratic path and the cubic interpolation against points worked out by hand,
 * comparing exactly where the code promises an exact value and within a tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "play/BezierMath.h"

namespace {

using engine::core::Vector3;

// Allows for single-precision rounding on each axis separately.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BezierMath, PathHasElevenPointsFromStartToExactEnd) {
    const std::vector<Vector3> points = BezierMath::BezierPath({0, 0, 0}, {10, 0, 0}, {10, 10, 0});
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), (Vector3{0, 0, 0}));
    // Index 5 is t = 0.5, where the weights are 1/4, 1/2 and 1/4: x = 5 + 2.5 and y = 2.5.
    ExpectNear(points[5], {7.5f, 2.5f, 0});
    EXPECT_EQ(points.back(), (Vector3{10, 10, 0})) << "the last point is p2 itself, not t = 1.0000001";
    // The tenth point is t = 0.9 as 0.1 adds up in single precision.
    float t = 0;
    for (int i = 0; i < 9; ++i) t += 0.1f;
    EXPECT_EQ(points[9], BezierMath::Bezier_2({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, t));
}

TEST(BezierMath, PathPointsAdvanceAlongTheCurve) {
    const std::vector<Vector3> points = BezierMath::BezierPath({-600, 900, 0}, {-540, 100, 0}, {0, 100, 0});
    // The x values -600, -540 and 0 rise, so the curve cannot turn back in x.
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].x, points[i - 1].x) << i;
}

struct CubicCase {
    float t;
    Vector3 expected;
};

class BezierCubic : public ::testing::TestWithParam<CubicCase> {};

TEST_P(BezierCubic, InterpolatesTheFourPoints) {
    ExpectNear(BezierMath::Bezier_3({0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, GetParam().t), GetParam().expected);
}

// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 3.75 + 1.25 = 5 and y = 3.75 + 3.75 =
// 7.5. At 0 and 1 the curve meets its end points.
INSTANTIATE_TEST_SUITE_P(Parameters, BezierCubic,
                         ::testing::Values(CubicCase{0, {0, 0, 0}}, CubicCase{0.5f, {5, 7.5f, 0}},
                                           CubicCase{1, {10, 0, 0}}));

}  // namespace
